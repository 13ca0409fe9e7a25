// Kelvra's saved image maps in a real browser: every page made by browser_mapmaker is
// opened from a file: URL in headless Chromium (Debian's chromium on the PATH, driven by
// playwright-core; no browser is downloaded and nothing leaves the machine). For each
// area the point inside it must hit that AREA and a click must follow its link; points
// outside every area hit the IMG. The script modes are checked for what a current
// browser does with them, in the classic markup and in the modern one, by the mouse and
// by the keyboard; messages holding quotes, backslashes and the ends of a script or a
// text area come through whole; maps that scale with the picture hit at the picture's
// shown size; the map of every property has its alt texts, titles and attributes in the
// DOM, an area without a link that goes nowhere and a default area that takes the rest;
// and no page may raise a script error. tidy.test.mjs checks the modern pages' markup.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const pagesDir = process.env.KELVRA_BROWSER_PAGES;
// In CI a missing browser is a fault of the set-up, not a reason to skip.
const required = process.env.CI === 'true' || process.env.KELVRA_REQUIRE_BROWSER === '1';

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    if (!dir) continue;
    const candidate = path.join(dir, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  return null;
}

async function loadPlaywright() {
  try {
    return await import('playwright-core');
  } catch {
    return null;
  }
}

const chromiumPath = findOnPath('chromium');
const playwright = await loadPlaywright();

let missing = null;
if (!pagesDir || !fs.existsSync(path.join(pagesDir, 'maps.json')))
  missing = `no pages in ${pagesDir || '(KELVRA_BROWSER_PAGES unset)'}; browser_mapmaker makes them`;
else if (!chromiumPath) missing = 'chromium not found on PATH (Debian package chromium)';
else if (!playwright) missing = 'playwright-core not installed (npm ci in tests/browser)';

if (missing && !required) {
  console.log(`SKIPPED: ${missing}`);
  test('generated maps in Chromium', { skip: missing }, () => {});
} else {
  if (missing) throw new Error(missing);
  defineTests();
}
function defineTests() {
  const manifest = JSON.parse(fs.readFileSync(path.join(pagesDir, 'maps.json'), 'utf8'));
  // The tests are gathered first and run a few at a time, each in its own tab: most of
  // their time is spent waiting for the browser.
  const cases = [];
  const browserTest = (name, fn) => cases.push({ name, fn });
  const pageOf = (mode) => manifest.pages.find((p) => p.mode === mode);
  // The pages of one mouse-over effect in one output ("classic" or "modern").
  const pagesOf = (effect, output) =>
    manifest.pages.filter((p) => p.effect === effect && p.output === output);
  let context;
  let profileDir;

  before(async () => {
    profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvra-chromium-'));
    // A closed network: no background requests, no component or safe-browsing updates,
    // no sync, a fresh profile. The sandbox needs a normal user; root runs without it.
    context = await playwright.chromium.launchPersistentContext(profileDir, {
      executablePath: chromiumPath,
      headless: true,
      chromiumSandbox: process.getuid() !== 0,
      args: [
        '--headless',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-domain-reliability',
        '--no-default-browser-check',
        '--no-pings',
        '--safebrowsing-disable-auto-update',
      ],
      viewport: { width: 800, height: 600 },
      timeout: 60000,
    });
    // Only the pages' own folder may be reached.
    await context.route(/^(?!file:|data:|about:)/, (route) => route.abort());
  });

  after(async () => {
    // Once the pages are checked, nothing may keep this process waiting: should a handle
    // of the browser's outlive its close, the process ends 30 s after it was asked to.
    setTimeout(() => {
      console.log('# the browser kept this test alive after its close; the test ends it');
      process.exit(process.exitCode ?? 0);
    }, 30000).unref();
    if (context) {
      // Every page is checked by now. On a loaded machine Chromium has been seen not to
      // answer the close at all, which left the test waiting for its time limit: after 20 s
      // its processes, known by their profile folder, are ended instead.
      let timer;
      const closed = await Promise.race([
        context.close().then(() => true),
        new Promise((resolve) => { timer = setTimeout(() => resolve(false), 20000); }),
      ]);
      clearTimeout(timer);
      if (!closed) {
        console.log('# Chromium did not close within 20 s; its processes are ended');
        for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
          try {
            if (fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes(profileDir))
              process.kill(Number(pid), 'SIGKILL');
          } catch {
            // Gone meanwhile, or not ours to read.
          }
        }
      }
    }
    if (profileDir) fs.rmSync(profileDir, { recursive: true, force: true });
  });

  // Opens a saved page and returns it with the script errors it raises and the
  // position of its map picture in the viewport.
  async function openPage(entry) {
    const file = path.join(pagesDir, entry.file);
    assert.ok(fs.existsSync(file), `${entry.file} was not saved`);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    await page.goto(pathToFileURL(file).href);
    const picture = await page.evaluate((mapName) => {
      const img = document.querySelector(`img[usemap="#${mapName}"]`);
      if (!img) return null;
      const box = img.getBoundingClientRect();
      return {
        left: box.left,
        top: box.top,
        width: box.width,
        height: box.height,
        loaded: img.complete && img.naturalWidth > 0,
      };
    }, entry.mapName);
    assert.ok(picture, `${entry.file} has no IMG using #${entry.mapName}`);
    assert.ok(picture.loaded, `${entry.file}: the map's picture did not load`);
    assert.equal(picture.width, manifest.width);
    assert.equal(picture.height, manifest.height);
    const at = ([x, y]) => ({ x: picture.left + x, y: picture.top + y });
    return { page, errors, at };
  }

  // What the point of the viewport hits: the element's tag, its HREF and SHAPE.
  function hitAt(page, point) {
    return page.evaluate(({ x, y }) => {
      const element = document.elementFromPoint(x, y);
      if (!element) return null;
      return {
        tag: element.tagName,
        href: element.getAttribute('href'),
        shape: element.getAttribute('shape'),
        usemap: element.getAttribute('usemap'),
      };
    }, point);
  }

  async function followsLink(page, entry, area, point) {
    const expected = pathToFileURL(path.join(pagesDir, area.href)).href;
    if (area.target === '_blank') {
      const [opened] = await Promise.all([
        page.waitForEvent('popup'),
        page.mouse.click(point.x, point.y),
      ]);
      await opened.waitForLoadState();
      assert.equal(opened.url(), expected, `${entry.file}: ${area.shape} opens its link`);
      await opened.close();
    } else {
      await Promise.all([page.waitForURL(expected), page.mouse.click(point.x, point.y)]);
      assert.equal(page.url(), expected, `${entry.file}: ${area.shape} follows its link`);
      await page.goBack();
    }
  }

  for (const entry of manifest.pages.filter((p) => !p.properties)) {
    browserTest(`${entry.mode}: every area hits its AREA, the rest hits the IMG, clicks follow links`, async () => {
      const { page, errors, at } = await openPage(entry);
      try {
        assert.equal(await page.evaluate(() => document.compatMode), entry.compatMode);
        for (const area of entry.areas) {
          const hit = await hitAt(page, at(area.inside));
          assert.deepEqual(
            { tag: hit.tag, href: hit.href, shape: hit.shape },
            { tag: 'AREA', href: area.href, shape: area.shape },
            `${entry.file}: the point ${area.inside} inside the ${area.shape}`,
          );
        }
        for (const point of entry.outside) {
          const hit = await hitAt(page, at(point));
          assert.equal(hit.tag, 'IMG', `${entry.file}: the point ${point} outside every area`);
          assert.equal(hit.usemap, `#${entry.mapName}`);
        }
        for (const area of entry.areas) await followsLink(page, entry, area, at(area.inside));
        assert.deepEqual(errors, [], `${entry.file} raised script errors`);
      } finally {
        await page.close();
      }
    });
  }

  // Moves the pointer onto each area in turn and off it again, reading the page's state
  // on the area and after leaving it; then runs `inspect` on the page, if given.
  async function hoverEach(entry, read, inspect) {
    const { page, errors, at } = await openPage(entry);
    const seen = [];
    try {
      const away = at(entry.outside[0]);
      await page.mouse.move(away.x, away.y);
      const before = await read(page);
      for (const area of entry.areas) {
        const inside = at(area.inside);
        await page.mouse.move(inside.x, inside.y, { steps: 4 });
        const over = await read(page);
        await page.mouse.move(away.x, away.y, { steps: 4 });
        seen.push({ over, left: await read(page) });
      }
      const inspected = inspect ? await inspect(page) : undefined;
      assert.deepEqual(errors, [], `${entry.file} raised script errors`);
      return { before, seen, inspected };
    } finally {
      await page.close();
    }
  }

  browserTest('switching images: area k shows row k\'s picture in altimg, leaving shows the default', async () => {
    const entry = pageOf('switchimages');
    const { before, seen } = await hoverEach(entry, (page) =>
      page.evaluate(() => document.images.namedItem('altimg').src),
    );
    const url = (file) => pathToFileURL(file).href;
    assert.equal(before, url(entry.defaultContent));
    entry.areas.forEach((area, k) => {
      assert.equal(seen[k].over, url(area.message), `hovering area ${k + 1}`);
      assert.equal(seen[k].left, url(entry.defaultContent), `leaving area ${k + 1}`);
    });
  });

  for (const entry of pagesOf('textarea', 'classic')) {
    browserTest(`${entry.mode}: hovering shows the row's message in Tips, leaving the default message`, async () => {
      const { before, seen } = await hoverEach(entry, (page) =>
        page.evaluate(() => document.forms.namedItem('TAreaTipsForm').elements.namedItem('Tips').value),
      );
      assert.equal(before, entry.defaultContent);
      entry.areas.forEach((area, k) => {
        assert.equal(seen[k].over, area.message, `hovering area ${k + 1}`);
        assert.equal(seen[k].left, entry.defaultContent, `leaving area ${k + 1}`);
      });
    });
  }

  for (const entry of pagesOf('statusbar', 'classic')) {
    const name = `${entry.mode}: the message is the AREA's ALT and window.status while on it`;
    browserTest(`${name}, hovering raises no error`, async () => {
      const { before, seen } = await hoverEach(entry, (page) =>
        page.evaluate(() => ({
          status: window.status,
          alts: [...document.querySelectorAll('area')].map((a) => a.getAttribute('alt')),
        })),
      );
      const shown = entry.areas.map((area) => area.shown);
      assert.deepEqual(before, { status: '', alts: shown });
      entry.areas.forEach((area, k) => {
        assert.deepEqual(seen[k].over, { status: area.shown, alts: shown }, `hovering area ${k + 1}`);
        assert.deepEqual(seen[k].left, { status: '', alts: shown }, `leaving area ${k + 1}`);
      });
    });
  }

  // The branch that would show the message is dead in Chromium, so each AREA's handler is
  // also run with showtip watched: it must parse and hand over the message as typed.
  function runShowtipHandlers(page) {
    return page.evaluate(() =>
      [...document.querySelectorAll('area')].map((area) => {
        if (typeof area.onmouseover !== 'function') return { parsed: false };
        let call = null;
        const showtip = window.showtip;
        window.showtip = (current, e, text) => {
          call = { self: current === area, text };
        };
        try {
          area.onmouseover(new MouseEvent('mouseover'));
        } finally {
          window.showtip = showtip;
        }
        return { parsed: true, call };
      }),
    );
  }

  for (const entry of pagesOf('tooltips', 'classic')) {
    const name = `${entry.mode}: neither document.all nor document.layers is found, so hovering changes nothing`;
    browserTest(`${name}; each handler hands showtip its message whole`, async () => {
      const { before, seen, inspected } = await hoverEach(
        entry,
        (page) =>
          page.evaluate(() => ({
            all: Boolean(document.all),
            layers: typeof document.layers,
            titles: [...document.querySelectorAll('area')].map((a) => a.title),
            tooltip: getComputedStyle(document.getElementById('tooltip')).visibility,
          })),
        runShowtipHandlers,
      );
      const untouched = { all: false, layers: 'undefined', titles: ['', '', ''], tooltip: 'hidden' };
      assert.deepEqual(before, untouched);
      for (const { over, left } of seen) {
        assert.deepEqual(over, untouched);
        assert.deepEqual(left, untouched);
      }
      assert.deepEqual(
        inspected,
        entry.areas.map((area) => ({ parsed: true, call: { self: true, text: area.message } })),
      );
    });
  }

  // ---- The modern pages: one script per block, the mouse and the keyboard alike ----

  // The picture's box in the viewport and its shown scale against its own size.
  function pictureBox(page, entry) {
    return page.evaluate(
      ({ mapName, width }) => {
        const img = document.querySelector(`img[usemap="#${mapName}"]`);
        const box = img.getBoundingClientRect();
        return {
          left: box.left + img.clientLeft,
          top: box.top + img.clientTop,
          width: box.width,
          height: box.height,
          scale: img.clientWidth / width,
        };
      },
      { mapName: entry.mapName, width: manifest.width },
    );
  }

  // The state a modern page's script changes: the status, the keyboard's tip box (absent
  // until first shown), the shown default picture and the text area's value.
  function modernState(page) {
    return page.evaluate(() => {
      const tip = [...document.body.children].find(
        (element) => element.localName === 'div' && element.style.position === 'absolute',
      );
      let tipState = null;
      if (tip) {
        const box = tip.getBoundingClientRect();
        const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        tipState = {
          visible: tip.checkVisibility() && box.width > 0 && box.height > 0,
          onTop: hit === tip,
          text: tip.textContent,
          lines: tip.innerText.split('\n').length,
          left: box.left,
          top: box.top,
        };
      }
      const shown = document.querySelector('img[data-map]');
      const box = document.querySelector('textarea[data-map]');
      return {
        status: window.status,
        tip: tipState,
        picture: shown ? shown.src : null,
        text: box ? box.value : null,
        focused: document.activeElement.getAttribute('href'),
      };
    });
  }

  // What the keyboard's tip box of an area must show: the title, every <br> a line break.
  const titleOf = (entry, area) =>
    entry.effect === 'tooltips' ? area.message.replace(/<br\s*\/?>/gi, '\n') : area.shown;

  // Tabs onto each area in turn, reading the page's state on it and after it lost the
  // focus again; the focus then goes on from where it was.
  async function tabEach(page, entry, read) {
    const seen = [];
    const before = await read(page);
    for (const area of entry.areas) {
      await page.keyboard.press('Tab');
      const over = await read(page);
      assert.equal(over.focused, area.href, `${entry.file}: Tab reaches the ${area.shape}`);
      await page.evaluate(() => document.activeElement.blur());
      seen.push({ over, left: await read(page), box: await pictureBox(page, entry) });
    }
    return { before, seen };
  }

  // The tip box lies below its area, from the area's left edge, over everything else.
  function assertTipBelow(tip, area, box, where) {
    const [left, , , bottom] = area.box.map((v) => v * box.scale);
    assert.ok(tip.visible && tip.onTop, `${where}: the tip box is visible`);
    const fromLeft = tip.left - (box.left + left);
    assert.ok(Math.abs(fromLeft) <= 1, `${where}: the tip box starts at the area's left (${fromLeft} px)`);
    const below = tip.top - (box.top + bottom);
    assert.ok(below >= 0 && below <= 12, `${where}: the tip box is just below the area (${below} px)`);
  }

  // The effect each modern page must show on an area, by the mouse and by the keyboard.
  function expectedOver(entry, area) {
    const url = (file) => pathToFileURL(file).href;
    switch (entry.effect) {
      case 'statusbar':
        return { status: area.shown };
      case 'switchimages':
        return { picture: url(area.message) };
      case 'textarea':
        return { text: area.message };
      default:
        return {};
    }
  }
  function expectedAway(entry) {
    const url = (file) => pathToFileURL(file).href;
    switch (entry.effect) {
      case 'statusbar':
        return { status: '' };
      case 'switchimages':
        return { picture: url(entry.defaultContent) };
      case 'textarea':
        return { text: entry.defaultContent };
      default:
        return {};
    }
  }
  const pick = (state, like) => Object.fromEntries(Object.keys(like).map((key) => [key, state[key]]));

  const modernEffects = manifest.pages.filter((p) => p.output === 'modern' && p.effect !== 'none');

  // One page of each: first the mouse on each area and off it, then Tab to each area
  // and the focus taken away.
  for (const entry of modernEffects) {
    const tips = entry.effect === 'statusbar' || entry.effect === 'tooltips';
    browserTest(`${entry.mode}: the mouse on each area and Tab to it show its effect, leaving undoes it`, async () => {
      const away = expectedAway(entry);
      const { before, seen, inspected } = await hoverEach(entry, modernState, async (page) => ({
        titles: await page.evaluate(() => [...document.querySelectorAll('area')].map((a) => a.title)),
        keyboard: await tabEach(page, entry, modernState),
      }));
      assert.deepEqual(pick(before, away), away, 'before any area');
      entry.areas.forEach((area, k) => {
        const over = expectedOver(entry, area);
        assert.deepEqual(pick(seen[k].over, over), over, `the mouse on area ${k + 1}`);
        assert.deepEqual(pick(seen[k].left, away), away, `the mouse leaving area ${k + 1}`);
        // The mouse leaves the message to the browser's own tool tip of the title.
        if (tips) assert.ok(!seen[k].over.tip || !seen[k].over.tip.visible, `no tip box on area ${k + 1}`);
      });
      if (tips) {
        const titles = entry.areas.map((area) => titleOf(entry, area));
        assert.deepEqual(inspected.titles, titles, 'the titles');
      }

      const keyboard = inspected.keyboard;
      assert.deepEqual(pick(keyboard.before, away), away, 'after the mouse left');
      entry.areas.forEach((area, k) => {
        const where = `${entry.file}: area ${k + 1} by the keyboard`;
        const over = expectedOver(entry, area);
        assert.deepEqual(pick(keyboard.seen[k].over, over), over, where);
        assert.deepEqual(pick(keyboard.seen[k].left, away), away, `${where}, left`);
        if (!tips) return;
        const tip = keyboard.seen[k].over.tip;
        const title = titleOf(entry, area);
        assert.equal(tip.text, title, `${where}: the tip box's text`);
        assert.equal(tip.lines, title.split('\n').length, `${where}: its lines`);
        assertTipBelow(tip, area, keyboard.seen[k].box, where);
        assert.equal(keyboard.seen[k].left.tip.visible, false, `${where}: the tip box hides`);
      });
    });
  }

  // ---- Scale with the picture ----

  // The picture's column narrowed by CSS to half the picture (15vw of the 800 pixel wide
  // window), then the window widened so the column is three quarters of it: each time the
  // areas follow the picture's shown size.
  for (const entry of manifest.pages.filter((p) => p.scaled)) {
    browserTest(`${entry.mode}: the areas follow the picture scaled by CSS and by a window resize`, async () => {
      const { page, errors } = await openPage(entry);
      try {
        const scaledTo = async (scale) => {
          // The picture at its new size and the first area's right edge with it.
          await page.waitForFunction(
            ({ mapName, width, right, scale }) => {
              const img = document.querySelector(`img[usemap="#${mapName}"]`);
              const first = document.querySelector('area').coords.split(',').map(Number);
              return img.clientWidth === Math.round(width * scale) && first[2] === Math.round(right * scale);
            },
            { mapName: entry.mapName, width: manifest.width, right: entry.areas[0].box[2], scale },
            { timeout: 5000 },
          );
          const box = await pictureBox(page, entry);
          assert.ok(Math.abs(box.scale - scale) < 1e-9, `the picture is shown at ${scale}`);
          const at = ([x, y]) => ({ x: box.left + x * scale, y: box.top + y * scale });
          for (const area of entry.areas) {
            const hit = await hitAt(page, at(area.inside));
            assert.deepEqual(
              { tag: hit.tag, href: hit.href },
              { tag: 'AREA', href: area.href },
              `${entry.file} at ${scale}: the point ${area.inside} inside the ${area.shape}`,
            );
            // Where the area lay at full size, beyond the shown picture, is no area.
            const [x, y] = area.inside;
            if (x < box.width && y < box.height) continue;
            const old = await hitAt(page, { x: box.left + x, y: box.top + y });
            const where = `${entry.file} at ${scale}: the old place of the ${area.shape}`;
            assert.notEqual(old.tag, 'AREA', where);
            assert.notEqual(old.tag, 'IMG', where);
          }
          for (const point of entry.outside) {
            const hit = await hitAt(page, at(point));
            const where = `${entry.file} at ${scale}: the point ${point} outside every area`;
            assert.equal(hit.tag, 'IMG', where);
          }
          return box;
        };
        await page.addStyleTag({ content: 'body { width: 15vw; }' });
        await scaledTo(0.5);
        await page.setViewportSize({ width: 1200, height: 600 });
        const box = await scaledTo(0.75);
        if (entry.effect === 'tooltips') {
          await page.keyboard.press('Tab');
          const state = await modernState(page);
          assertTipBelow(state.tip, entry.areas[0], box, `${entry.file} at 0.75`);
        }
        const first = entry.areas[0];
        const point = { x: box.left + first.inside[0] * 0.75, y: box.top + first.inside[1] * 0.75 };
        await followsLink(page, entry, first, point);
        assert.deepEqual(errors, [], `${entry.file} raised script errors`);
      } finally {
        await page.close();
      }
    });
  }

  // ---- Every property of an area ----

  for (const entry of manifest.pages.filter((p) => p.properties)) {
    browserTest(`${entry.mode}: alt texts, titles and attributes in the DOM, no link goes nowhere, the default area takes the rest`, async () => {
      const { page, errors, at } = await openPage(entry);
      try {
        assert.equal(await page.evaluate(() => document.compatMode), entry.compatMode);
        const dom = await page.evaluate((mapName) => {
          const img = document.querySelector(`img[usemap="#${mapName}"]`);
          const map = document.getElementsByName(mapName)[0];
          return {
            picture: { className: img.className, id: img.id },
            mapClass: map.className,
            areas: [...map.areas].map((area) => ({
              shape: area.getAttribute('shape'),
              href: area.getAttribute('href'),
              target: area.target,
              alt: area.alt,
              title: area.title,
              nohref: area.hasAttribute('nohref'),
              className: area.className,
            })),
          };
        }, entry.mapName);
        assert.deepEqual(dom.picture, entry.picture, 'the picture\'s attributes');
        assert.equal(dom.mapClass, entry.mapClass, 'the map\'s class');
        assert.deepEqual(
          dom.areas,
          entry.areas.map(({ inside, ...area }) => area),
          'the areas in the DOM, the default area last',
        );

        const areas = entry.areas.filter((area) => area.inside);
        for (const area of areas) {
          const hit = await hitAt(page, at(area.inside));
          assert.deepEqual({ tag: hit.tag, href: hit.href }, { tag: 'AREA', href: area.href },
            `${entry.file}: the point ${area.inside} inside the ${area.shape}`);
        }
        const rest = entry.areas.find((area) => !area.inside);
        for (const point of entry.outside) {
          const hit = await hitAt(page, at(point));
          assert.deepEqual({ tag: hit.tag, shape: hit.shape, href: hit.href },
            { tag: 'AREA', shape: rest.shape, href: rest.href },
            `${entry.file}: the point ${point} outside the other areas is the default area's`);
        }

        // A click on the area without a link starts no navigation: the next one the page
        // makes is the default area's, which a click beside every area follows.
        const requests = [];
        page.on('request', (request) => requests.push(request.url()));
        const clicked = page.evaluate(() => new Promise((resolve) => {
          document.addEventListener('click', (event) => resolve(event.target.alt), { once: true });
        }));
        const nowhere = areas.find((area) => area.nohref);
        const point = at(nowhere.inside);
        await page.mouse.click(point.x, point.y);
        assert.equal(await clicked, nowhere.alt, 'the click reaches the area without a link');
        const expected = pathToFileURL(path.join(pagesDir, rest.href)).href;
        const away = at(entry.outside[0]);
        await Promise.all([page.waitForURL(expected), page.mouse.click(away.x, away.y)]);
        assert.deepEqual(requests, [expected], `${entry.file}: the pages the two clicks opened`);
        await page.goBack();
        for (const area of areas.filter((area) => !area.nohref))
          await followsLink(page, entry, area, at(area.inside));
        assert.deepEqual(errors, [], `${entry.file} raised script errors`);
      } finally {
        await page.close();
      }
    });
  }

  describe('generated maps in Chromium', { concurrency: 4 }, () => {
    for (const { name, fn } of cases) test(name, fn);
  });
}
