# A program's own CPU from /proc, as the side-by-side benchmarks count it. Sourced.
#
#   cpu_ns PID                      every thread's time on the processor, in ns
#   now_ns                          the wall clock, in ns
#   wait_quiet PID [NS [S [MAX]]]   waits until PID spends less than NS of CPU in S seconds
#                                   (3 ms in 0.5 s unless given), at most MAX seconds (60)
#   median "A B C ..."              the median of the figures; "-" when there are none

cpu_ns() {
  local total=0 task t
  for task in /proc/"$1"/task/*/schedstat; do
    read -r t _ <"$task" 2>/dev/null || continue
    total=$((total + t))
  done
  echo "$total"
}
now_ns() { date +%s%N; }

wait_quiet() {
  local pid=$1 quiet=${2:-3000000} period=${3:-0.5} c0 c1 deadline=$((SECONDS + ${4:-60}))
  while [ $SECONDS -lt $deadline ]; do
    c0=$(cpu_ns "$pid")
    sleep "$period"
    c1=$(cpu_ns "$pid")
    [ $((c1 - c0)) -lt "$quiet" ] && return 0
  done
}

median() { tr ' ' '\n' <<<"$1" | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
