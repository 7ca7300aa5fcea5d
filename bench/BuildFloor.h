#pragma once
// The floor of a test build: the builder's reads and inserts made directly
// through the SQLite C API, with the same durable copy of the template, the
// same count of each page and reads of only the drawn rows by their places in
// the bank's stored draw order (the bank must have one), the same draw and
// shuffle, and one commit into the write-ahead log, kept at the close.
// Shared by the builder benchmark and the draw command's whole-process floor.
namespace benchfloor {

// Builds "Test-0.mdb" from "Exerbase.mdb" and "Test-Templ.mdb" in the working
// directory: category `category` in language `language`, 23 as the test code.
void Build(int category, int language);

}  // namespace benchfloor
