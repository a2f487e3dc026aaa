// The rules of the salary-tax assistant on the establishments of the open dossier: the first establishment named
// after the dossier, the sector figures and the turnover check of an establishment-year, the assignment of an
// establishment to a sector of a year and its removal, the message of a missing current year, the establishment
// list (its specific rate, its deletion), the reassignment to another sector and the carry-overs of a year or a
// month onto the next. Every value typed or read from a row is bound, never pasted into a statement. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The next free identifier of an integer-valued text key (TTE_CODE, TTS_CODE): one more than the greatest.
int32_t NouveauCodeTS(const std::string& Table, const std::string& Colonne);
// An amount as the salary-tax tables hold it ("1234,56").
std::string TexteMontantTS(Currency Montant);

// The name of a sector as the windows show it: "Secteur 1", "Secteur 2", "Secteur 3", "Personnel commun".
std::string NomSecteurTS(int32_t Secteur);

// When TS_ETABLISSEMENT is empty, creates the establishment Code named Libelle and returns true.
bool CreerPremierEtablissementTS(const std::string& Code, const std::string& Libelle);

// The turnover figures of a sector and of the whole year, and the imposition percentage shown for the sector (the
// whole part of non-taxable / total × 100; empty when the sector's total is not above 0).
struct TChiffresSecteurTS {
  Currency CASecteur, NonAssujettiSecteur, CATotal, NonAssujettiTotal;
  std::string Pourcentage;
};
TChiffresSecteurTS ChiffresSecteurTS(int32_t Secteur, int32_t Annee);

// The check of an establishment-year's turnovers before it is posted: the offending amount set to 0 and its
// message returned (the post is then abandoned); empty when both are acceptable.
std::string VerifierChiffresAffairesTS(Currency& CA, Currency& NonAssujetti);
// The two turnovers typed for the establishment-year, posted when the check accepts them; else its message and
// nothing written (the amounts corrected as the check says).
std::string EnregistrerChiffresAffairesTS(int32_t TteCode, Currency& CA, Currency& NonAssujetti);

// The establishments not yet assigned in the year: code and name, ordered on the code.
std::vector<std::pair<std::string, std::string>> EtablissementsNonAffectesTS(int32_t Annee);
// Assigns the establishment to the sector for the year; its new TTE_CODE. EGestion "L'établissement "%s" est déjà
// affecté sur cette année !" when it already is (nothing written).
int32_t AffecterEtablissementTS(const std::string& Code, int32_t Secteur, int32_t Annee);
// Removes the establishment-year TteCode when it holds no salary row; else "Cet établissement possède des salariés
// liés !" and nothing deleted. Empty when removed.
std::string DesaffecterEtablissementTS(int32_t TteCode);
// The sector of the establishment-year set to Secteur (0 to 3); its salary rows follow it. False (nothing written)
// for another value.
bool ReaffecterSecteurTS(int32_t TteCode, int32_t Secteur);

// The warning of the assistant's opening for today's date: the current year missing from the general parameters,
// the revision date's year before it. Empty when nothing is to be said.
std::string MessageMillesimeTS(int32_t AnneeDuJour, int32_t AnneeRevision);
// The greatest declared year of the dossier (TS_TAXE_DOSSIER); 0 when none.
int32_t DerniereAnneeDeclareeTS();

// The entries of an establishment's specific-rate list for the year (an empty one, then the year's two specific
// rates as texts) and the one to select for its current rate (0 when it equals neither).
struct TTauxSpecifiquesTS {
  std::vector<std::string> Entrees;
  int32_t Selection = 0;
};
TTauxSpecifiquesTS TauxSpecifiquesTS(int32_t Annee, const std::string& CodeEtab);
// Stores the entry's value as the establishment's specific rate (the empty entry clears it).
void ChoisirTauxSpecifiqueTS(const std::string& CodeEtab, const std::string& Entree);
// True when an establishment-year of any year uses the establishment.
bool EtablissementAffecteTS(const std::string& CodeEtab);
// Deletes the establishment when no establishment-year uses it: empty; else "Cet établissement est affecté à des
// secteurs !" and nothing deleted.
std::string SupprimerEtablissementTS(const std::string& CodeEtab);
// Every establishment: code and name, ordered on the code.
std::vector<std::pair<std::string, std::string>> EtablissementsTS();
// The establishment's name (30 characters at most).
void RenommerEtablissementTS(const std::string& CodeEtab, const std::string& Libelle);
// Adds an establishment; false when the code is empty, longer than 4 characters or already there.
bool AjouterEtablissementTS(const std::string& CodeEtab);

// The year carry-over: the year Annee replaced by the establishment-years of the general parameters' year just
// before it, each with its employee rows (their salaries only with AvecSalaires). "Il n'y a pas d'exercice
// précédent. Vous ne pouvez donc pas faire de report." and nothing changed when there is no such year; empty when
// done.
std::string ReporterAnneeTS(int32_t Annee, bool AvecSalaires);
// The month carry-over: the salary rows of month Periode - 1 of the year copied onto month Periode of the same
// establishment-year (every establishment, or only CodeEtab when not empty); a row already there is updated,
// none deleted. The number of rows written.
int32_t ReporterMoisTS(int32_t Annee, int32_t Periode, const std::string& CodeEtab, bool AvecSalaires);

}  // namespace kel
