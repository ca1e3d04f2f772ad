// The replay tool drives the window model as a user would and prints what
// the window shows. Commands, one a line (blank lines and # comments skipped):
//   click NAME | up NAME | down NAME | type NAME TEXT | focus NAME | leave NAME
//   radio NAME INDEX | tab INDEX | answer yes|no | print NAME... | colour NAME
//   visible NAME | focused | state FIELD | dump | copy NAME | copy-all
#pragma once

#include <istream>
#include <ostream>

namespace dresk {

// Starts the program as its start-up does, runs the script and returns the
// exit status: 0, or 2 for a malformed line or an unknown name (reported on
// `err` with its line number).
int RunReplay(std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace dresk
