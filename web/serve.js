#!/usr/bin/env node
// A static file server for the web build, on the loopback interface:
//   node web/serve.js [FOLDER] [PORT]     (default build/web/site, 8080; port 0 picks one)
// Prints "serving http://127.0.0.1:PORT/" once it listens. Any static server works;
// this one needs nothing but node and sends wasm with its proper type.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

function serve(folder, port, host = '127.0.0.1') {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    let rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404).end('not found'); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Content-Length': st.size, 'Cache-Control': 'no-cache' });
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2] || path.join(__dirname, '..', 'build', 'web', 'site');
  const port = Number(process.argv[3] || 8080);
  serve(folder, port).then((s) => console.log(`serving http://127.0.0.1:${s.address().port}/ from ${folder}`),
                           (e) => { console.error(`cannot serve on port ${port}: ${e.message}`); process.exit(1); });
}
