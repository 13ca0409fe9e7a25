#!/usr/bin/env python3
"""The page the main window's benchmarks open, as bench_find makes it.

    htmlpage.py FILE [MEGABYTES]

MEGABYTES (50 unless given) million bytes of HTML in CR LF lines: "harbour" on 100,000 of
them spread over the whole page (line 3 the first), "lighthouse" once, 99 % of the way
down; line 6 is empty. Prints the number of lines and the number of the first empty line
at or after the middle of the page.
"""
import sys

path = sys.argv[1]
size = int(sys.argv[2] if len(sys.argv) > 2 else 50) * 1000 * 1000
matches = 100000
lines = [b'<TR><TD CLASS="name">Kelvra image map</TD><TD>300 x 200</TD></TR>\r\n',
         b'<P>Point at a part of the picture to see where it leads.</P>\r\n',
         b'<AREA SHAPE=RECT COORDS="10, 10, 60, 50" HREF="page.html">\r\n',
         b'\r\n',
         b'<A HREF="https://www.example.org/maps/index.html">Maps</A> &amp; more\r\n']
marked = b'<P>The harbour at dusk, seen from the pier.</P>\r\n'
every = (size // 62) // matches
out, length, marks, near, n = [b'<HTML>\r\n<BODY>\r\n'], 16, 0, False, 0
while length < size:
    if not near and length > size // 100 * 99:
        piece, near = b'<P>The lighthouse.</P>\r\n', True
    elif n % every == 0 and marks < matches:
        piece, marks = marked, marks + 1
    else:
        piece = lines[n % 5]
    out.append(piece)
    length += len(piece)
    n += 1
out.append(b'</BODY>\r\n</HTML>\r\n')
with open(path, 'wb') as page:
    page.write(b''.join(out))

# out[0] holds lines 1 and 2; out[k] for k >= 1 is line k + 2.
count = len(out) + 1 + 1  # the last piece holds two lines too
middle = next(k for k in range(len(out) // 2, len(out)) if out[k] == b'\r\n') + 2
print(count, middle)
