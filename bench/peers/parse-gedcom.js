// Parses a GEDCOM file with the parse-gedcom package and prints the number
// of level-0 records; nothing is converted or written. The bytes are read
// as Latin-1 (the package takes a string and does not decode character sets).
//   node parse-gedcom.js FILE
'use strict';
const fs = require('fs');
const { parse } = require('parse-gedcom');

const text = fs.readFileSync(process.argv[2], 'latin1');
const tree = parse(text);
console.log(`${tree.children.length} records`);
