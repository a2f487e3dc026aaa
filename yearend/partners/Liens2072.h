// The partner card's links with the 2072 return of a property company: the occurrence of a partner among the
// extra-accounting values of the partner annex ("72CA21°" NNN cell, and "72CA81°" NNN for the professional
// addresses of a legal person), the professional addresses recovered from them, and the statement codes of a
// partner's 2072 pages. Reads EXTRA_COMPTABLE of the open dossier; never restricts a table another holds.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The occurrence of a natural person (name, first name, birth date) in the partner annex, -1 when none; an
// occurrence of a usufruct holder (its "USU" cell present) is never given.
int32_t ChercherPersonnePhysique(const std::string& Nom, const std::string& Prenom, TDateTime DateN);
// The occurrence of a legal person by the first nine characters of its SIRET, -1 when none (or no SIRET).
int32_t ChercherPersonneMorale(const std::string& Siret);
// The occurrence of a usufruct holder (its "USU" cell present) in the part Partie ("72CA21" or "72CA81"), the
// occurrences of Exclues left aside: a legal person by the first nine characters of its SIRET (by its name when it
// has none), a natural person by its name, first name and birth date (0 when its row has none). The same person
// holding several usufructs has several: Preferee when it is one of them, else the first; -1 when none.
int32_t ChercherUsufruitier2072(const std::string& Partie, bool Morale, const std::string& Nom, const std::string& Prenom,
                                TDateTime DateN, const std::string& Siret, const std::set<int32_t>& Exclues,
                                int32_t Preferee);
// The highest occurrence stored in the part Partie, 0 when none.
int32_t DerniereOccurrence2072(const std::string& Partie);

// The columns of ASSOCIE (with their values) to fill from the 2072 values for a legal person not assimilated
// to a natural person: the accountant, manager and administrator whose name column is empty. Nothing when
// the three names are filled or the partner is not found. The country column takes the code of the country
// whose label the cell holds, empty when none has it.
struct TNomsPro {
  std::string Comptable, Gerant, Administrateur;
};
std::vector<std::pair<std::string, std::string>> RecupComptableGerantAdmin(bool Morale, bool Particulier,
                                                                          const std::string& Siret,
                                                                          const TNomsPro& Noms);

// The number of lines of the 2072 annex 1 ("72CA1NBPAGE"), 0 when not computed.
int32_t NbLignesAnnexe1();
// The statement codes of a partner's 2072 pages, in order: the annex page of its occurrence, one continuation
// page per 20 lines of annex 1 beyond the first 4 (natural persons and assimilated legal persons, these with
// the page "C2072C4" after them), or the legal person's own page.
std::vector<std::string> PagesAssocie2072(bool Morale, bool Particulier, int32_t NumAssocie, int32_t NbLignes);

// A modified field of a previewed 2072 page written back as its extra-accounting value: its merge key is looked up in
// TMP_REGROUP (DB_TEMP; EGestion "Regroupement "%s" non calculé !" when missing), whose EXTRA_COMPTABLE column names
// the value (month 0) that takes the row's TEXTE and N, made when missing. The keys are written in order; a missing
// one stops the run, the earlier ones kept.
void EnregistrerChampsModifies2072(const std::vector<std::string>& ClesDeFusion);

}  // namespace kel
