// Kelvra's saved image maps in a real browser: every page made by browser_mapmaker is
// opened from a file: URL in headless Chromium (Debian's chromium on the PATH, driven by
// playwright-core; no browser is downloaded and nothing leaves the machine). For each
// area the point inside it must hit that AREA and a click must follow its link; points
// outside every area hit the IMG. The script modes are checked for what a current
// browser does with them, and no page may raise a script error.

import { test, before, after } from 'node:test';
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
  const pageOf = (mode) => manifest.pages.find((p) => p.mode === mode);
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
    if (context) await context.close();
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
        context.waitForEvent('page'),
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

  for (const entry of manifest.pages) {
    test(`${entry.mode}: every area hits its AREA, the rest hits the IMG, clicks follow links`, async () => {
      const { page, errors, at } = await openPage(entry);
      try {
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
  // on the area and after leaving it.
  async function hoverEach(entry, read) {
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
      assert.deepEqual(errors, [], `${entry.file} raised script errors`);
      return { before, seen };
    } finally {
      await page.close();
    }
  }

  test('switching images: area k shows row k\'s picture in altimg, leaving shows the default', async () => {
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

  test('text area: hovering shows the row\'s message in Tips, leaving the default message', async () => {
    const entry = pageOf('textarea');
    const { before, seen } = await hoverEach(entry, (page) =>
      page.evaluate(() => document.forms.namedItem('TAreaTipsForm').elements.namedItem('Tips').value),
    );
    assert.equal(before, entry.defaultContent);
    entry.areas.forEach((area, k) => {
      assert.equal(seen[k].over, area.message, `hovering area ${k + 1}`);
      assert.equal(seen[k].left, entry.defaultContent, `leaving area ${k + 1}`);
    });
  });

  test('status bar: the message is the AREA\'s ALT, hovering raises no error', async () => {
    const entry = pageOf('statusbar');
    const { seen } = await hoverEach(entry, (page) =>
      page.evaluate(() => [...document.querySelectorAll('area')].map((a) => a.getAttribute('alt'))),
    );
    const messages = entry.areas.map((area) => area.message);
    for (const { over } of seen) assert.deepEqual(over, messages);
  });

  test('tool tips: neither document.all nor document.layers is found, so hovering changes nothing', async () => {
    const entry = pageOf('tooltips');
    const { before, seen } = await hoverEach(entry, (page) =>
      page.evaluate(() => ({
        all: Boolean(document.all),
        layers: typeof document.layers,
        titles: [...document.querySelectorAll('area')].map((a) => a.title),
        tooltip: getComputedStyle(document.getElementById('tooltip')).visibility,
      })),
    );
    const untouched = { all: false, layers: 'undefined', titles: ['', '', ''], tooltip: 'hidden' };
    assert.deepEqual(before, untouched);
    for (const { over, left } of seen) {
      assert.deepEqual(over, untouched);
      assert.deepEqual(left, untouched);
    }
  });
}
