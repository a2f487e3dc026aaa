// The bulk tools of the chart of accounts, without windows: the labels of every account put in capitals
// without accents, in lower case with a capital first letter, or with a piece of text replaced; and the
// deletion of chosen deactivated accounts. Labels that would become empty are not saved but listed; an
// account still used by entries is not deleted (deleting a COMPTE row takes its entry lines with it) but
// listed. The dossier's web copy, when connected, receives the labels as the dossier stored them. Main
// thread, dossier open.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kel {

// à â ä, è é ê ë, î ï, ô ö, ù û ü and ÿ lose their accent, then only the ASCII letters are raised: "ç" or a
// capital accented letter stays as it is ("Reçus" gives "REçUS").
std::string EnMajusculesSansAccents(const std::string& Libelle);
// The first character raised and the rest lowered, ASCII letters only ("ÉCOLE" gives "École").
std::string EnMinusculesPremiereMajuscule(const std::string& Libelle);

enum TModifIntitules { miMajuscules, miMinuscules, miRemplacement };

struct TOptionsIntitules {
  TModifIntitules Mode = miMajuscules;
  // Replacement: every occurrence (case-sensitive) of Rechercher by RemplacerPar.
  std::string Rechercher, RemplacerPar;
  // Third-party accounts too; otherwise general accounts only (CPT_CATEG "G", collectives included).
  bool Tiers = false;
};

// The label an account gets.
std::string NouvelIntitule(const TOptionsIntitules& Options, const std::string& Libelle);
// The web copy's updates of the stored labels (code, label), one parameterised statement each.
std::vector<std::string> RequetesIntitulesWeb(const std::vector<std::pair<std::string, std::string>>& Libelles);

using TProgressionOutils = std::function<void(const std::string& Texte)>;
// Reworks the labels of the dossier's chart (the accounts of COMPTE in code order, through the data layer)
// and then the web copy's, in one write block; the codes of the accounts whose label would be empty, which
// keep theirs. A failure while saving stops the work, the labels saved until then reaching the web copy.
std::vector<std::string> ModifierIntitules(const TOptionsIntitules& Options, const TProgressionOutils& Progression = {});
// "ATTENTION ! Certains libellés de compte n'ont pas pu être traités car le résultat serait un libellé de
// compte vide : " and the codes, one a line.
std::string MessageIntitulesRefuses(const std::vector<std::string>& Codes);

// Deletes the chosen accounts of COMPTE through the data layer (its cascades), in one write block of the
// dossier database; the codes kept because entries still use them.
std::vector<std::string> SupprimerComptesInactifs(const std::vector<std::string>& Codes);
// The information listing the kept accounts.
std::string MessageComptesInactifsConserves(const std::vector<std::string>& Codes);

// ---- One column on many accounts ---------------------------------------------------------------------------
// The codes of COMPTE that begin with Racine (taken as it stands, its "%", "_" or "*" matching only
// themselves), in code order; none for an empty root.
std::vector<std::string> ComptesSousRacine(const std::string& Racine);
// The updates setting Colonne to Valeur on the accounts, a hundred codes a statement, values as literals.
std::vector<std::string> RequetesColonneComptes(const std::string& Colonne, const std::string& Valeur,
                                                const std::vector<std::string>& Codes);

enum TIncompatibiliteRadical { irAucune, irGestionVersBilan, irBilanVersGestion };
// An expense or income account given a balance-sheet root, or the reverse.
TIncompatibiliteRadical IncompatibiliteRadical(const std::string& Compte, const std::string& Radical);
// CPT_ASSIMILE := Radical on the accounts under Racine, in the dossier and its web copy when connected.
void AppliquerRadicalSubstitution(const std::string& Radical, const std::string& Racine);

// CPT_REGROUP_EC := Code (empty: no grouping) on the accounts under Racine, in the dossier only.
void AppliquerCodeRegroupement(const std::string& Code, const std::string& Racine);
// The accounts of grouping code Source moved to Destination, in the dossier only.
void TransfererCodeRegroupement(const std::string& Source, const std::string& Destination);

// ---- Entry masks of customer and supplier accounts ------------------------------------------------------------
struct TCompteMasque {
  std::string Code, Libelle;
  std::string Masque;  // the mask's label, empty for an account without one
};
// The customer and supplier accounts without an entry mask whose code or label holds Filtre (case ignored;
// empty: all), by code; then, with AvecAffectes, those with a mask, by code, with its label.
std::vector<TCompteMasque> ComptesMasquesSaisie(const std::string& Filtre, bool AvecAffectes);
// CPT_ECR_TYPE := Masque (empty: none) on the accounts, in the dossier and its web copy when connected.
void AffecterMasqueSaisie(const std::vector<std::string>& Codes, const std::string& Masque);

}  // namespace kel
