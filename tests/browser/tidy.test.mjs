// The modern pages made by browser_mapmaker read by tidy as HTML5 (it takes the
// doctype): neither an error nor a warning. tidy is started with an argument list, and
// a missing tidy skips the test, except in CI, where the set-up must have installed it.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const pagesDir = process.env.KELVRA_BROWSER_PAGES;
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

const tidyPath = findOnPath('tidy');
let missing = null;
if (!pagesDir || !fs.existsSync(path.join(pagesDir, 'maps.json')))
  missing = `no pages in ${pagesDir || '(KELVRA_BROWSER_PAGES unset)'}; browser_mapmaker makes them`;
else if (!tidyPath) missing = 'tidy not found on PATH (Debian package tidy)';

if (missing && !required) {
  console.log(`SKIPPED: ${missing}`);
  test('modern pages in tidy', { skip: missing }, () => {});
} else {
  if (missing) throw new Error(missing);
  const manifest = JSON.parse(fs.readFileSync(path.join(pagesDir, 'maps.json'), 'utf8'));
  const modern = manifest.pages.filter((entry) => entry.output === 'modern');
  test('maps.json lists modern pages', () => assert.ok(modern.length > 0));
  for (const entry of modern) {
    test(`${entry.file}: tidy finds no error and no warning`, () => {
      const result = spawnSync(tidyPath, ['-q', '-e', path.join(pagesDir, entry.file)], {
        encoding: 'utf8',
      });
      assert.equal(result.error, undefined, `tidy did not run: ${result.error}`);
      assert.equal(result.stderr + result.stdout, '', `what tidy reports on ${entry.file}`);
      assert.equal(result.status, 0, `tidy's exit status on ${entry.file}`);
    });
  }
}
