// The refund requests of corporate-tax credits (form 2573), without windows: each request is the set of rows of
// CREDIT_IMPOT_BDX (revision base) whose keys begin with its identifier, its creation date "dd/mm/yyyy", "-" and
// its order of that day "01" to "99". Main thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The identifiers of the requests stored, oldest first then by order; a key without "-" in its first 13
// characters is none.
std::vector<std::string> Demandes2573();
// The identifier of the next request of that day; EGestion "Le nombre de génération du cerfa 2573 par jour ne peut
// pas être supérieur à 99 !" after the 99th.
std::string NouvelleDemande2573(TDateTime Aujourdhui);
// Appends the keys of the page fields CodesRubriques ("...;KEY_#") for request Identifiant when missing; a new
// request's signature date (Identifiant + "_SIGN_DATE", when a page has it) becomes Aujourdhui. One write block of
// the revision base: a failure keeps none of them.
void CreerClesDemande2573(const std::string& Identifiant, const std::vector<std::string>& CodesRubriques, bool Nouvelle,
                          TDateTime Aujourdhui);
// Deletes every row of the request, and only those.
void SupprimerDemande2573(const std::string& Identifiant);

}  // namespace kel
