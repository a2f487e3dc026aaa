// The web user's granted functions in company access, as the rights read them.
#pragma once

namespace kel {

class TMemTable;

// The list installed for the rights (column FONC_CODE), or none when no list is installed.
TMemTable* TableFonctionAccesClient();
// A user in company access (not a firm collaborator in the company's web accounting) whose list of granted
// functions is loaded and not empty: what such a user sees is limited to the web company's part.
bool AccesClientAvecFonctions();

}  // namespace kel
