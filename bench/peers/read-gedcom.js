// Parses a GEDCOM file with the read-gedcom package (its own character-set
// detection, the tree and its index) and prints the number of individuals;
// nothing is converted or written.
//   node read-gedcom.js FILE
'use strict';
const fs = require('fs');
const { readGedcom } = require('read-gedcom');

const bytes = fs.readFileSync(process.argv[2]);
const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length);
const gedcom = readGedcom(buffer);
console.log(`${gedcom.getIndividualRecord().length} individuals`);
