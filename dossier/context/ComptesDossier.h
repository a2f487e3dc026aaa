// The accounts of the open dossier as the accounting features look them up: whether an account exists or is
// used by entries, the labels of the cumulative collective lines of the period balances, the test against the
// dossier's reference chart (the 2025 chart when the dossier uses it), the creation of a missing account with
// its defaults, and the small lookups of the commons reference tables (legal statuses, EDI countries).
//
// The rules on the shape of a code (classes, third parties, normal form) are pure and live in
// foundation/KELCodes.h; the label of one account is LibelleCompte (ContexteEcritures.h). Everything here
// reads the accounting data module's tables and databases of the open dossier, or the commons for the
// reference lookups; codes and labels reach SQL only as escaped literals. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

// What the account lookups ask of the web copy of the dossier. Defaults: the open dossier's web copy
// (DossierWebConnecte of CopieWebDossier.h, and the accounting module's connection to it).
struct TServicesComptes {
  // The web copy is connected and, unless IgnorerPublication, not in publication mode.
  std::function<bool(bool IgnorerPublication)> DossierWebConnecte;
  // The web copy's database (null when there is none).
  std::function<TKELDataBase*()> BaseDossierWeb;
};
// Replaces the services (empty members take their defaults).
void DefinirServicesComptes(TServicesComptes Services);

// ---- The dossier's chart --------------------------------------------------------------------------------------
// The code is an account of COMPTE, else a collective of COLLECTIF.
bool CompteExiste(const std::string& Code);
// The account (not a collective) exists and is kept with quantities (CPT_QTE "O").
bool CompteAvecQuantite(const std::string& Code);
// The key of a cumulative line of the period balances: "0", the collective root ("40" or "41"), "D" or "C"
// for the debtor or creditor side, then, for the accounts of a collective, " " and the collective's code
// whole, so that the key names its collective and two collectives never share one.
std::string CleCumulTiers(const std::string& Racine, bool Debiteur, const std::string& Collectif);
// The label of a key of the period balances that starts with "0": a cumulative key (CleCumulTiers) or a
// detail key ("0" + the code of an account under a collective). The four bare cumulative keys ("040D",
// "040C", "041D", "041C") have fixed labels, written in plain capitals when the dossier's collective "41" is
// labelled so; a cumulative key with a collective takes that collective's label, a detail key the label of
// its account or collective (each in language Langue when translated). EGestion
// "Compte de cumul 0 "<code>" inconnu !" when the collective or account does not exist.
std::string LibelleCompteCumul(const std::string& Code, int32_t Langue = 0);
// The code of the account or collective labelled exactly Libelle (the lowest code when several are); empty
// when none.
std::string CompteParLibelle(const std::string& Libelle);
// The code occurs in the archives, the entry lines or the entry history of the dossier; when it does not
// and the web copy is connected (publication ignored), in the same tables of the web copy.
bool CompteUtiliseEnEcritures(const std::string& Code);
// The code fits the dossier's reference chart (the 2025 chart's roots under DossierSousNPC): always for a
// third-party account or a chart without roots; otherwise the root nearest to the code (the first not
// below it, else the last), or the one just before it, begins the code. With AvecAssimile the account's
// CPT_ASSIMILE, when set, is tested in its place.
bool CompteDansPlanReference(const std::string& Code, bool AvecAssimile);
// The defaults of a new account: analytics as the dossier's settings give them for the code's class; VAT due
// on receipts ("E") for service revenue and, when the dossier enters customer receipts, for customers.
bool AnalytiqueParDefaut(const std::string& Code);
bool TVAEncaissementsParDefaut(const std::string& Code);
// Creates the account (EstCollectif: the collective) when the code is not in the chart yet; true when it
// was created. Defaults: category from the code ("C" and "F" also lettrable), label "Compte n°" + code when
// Libelle is empty, analytics as the dossier's settings give them for the code's class, VAT due on receipts
// ("E") for service revenue and, when the dossier enters customer receipts, for customers. A collective
// attached to a collective raises EGestion "Un collectif ne peut être lié à un autre collectif"; a failed
// insertion is cancelled and its error passes on.
bool CreerCompte(const std::string& Code, const std::string& Libelle, const std::string& Collectif = std::string(),
                 bool EstCollectif = false);
// The account added to the chart when its code is not there yet (CreerCompte's defaults, no collective).
void AjouterCompteDossier(const std::string& Code, const std::string& Libelle);

// The account-code length of the open dossier: -1 while the dossier's accounting database is not connected;
// 12 while its settings row is missing (PARAMETRE empty, or the commons' DOSSIER table without the open
// dossier's row); else PAR_LONG_CPT when above 0, else the firm's CAB_LONG_CPT when above 0, else -1.
int32_t LongueurCompteDossier();
// The code padded on the right with "0" up to LongueurCompteDossier (counted in characters); unchanged when
// the dossier has no length or the code is already as long or longer.
std::string CompleterZerosCompte(const std::string& Compte);
// The same up to Longueur, a length LongueurCompteDossier gave (a caller of many codes reads it once).
std::string CompleterZerosCompte(const std::string& Compte, int32_t Longueur);
// The dossier's revision date PAR_REV_DATE; the zero date while the accounting database is not connected,
// without settings row, or when the column is null.
TDateTime DatePassageRevision();

// The reference chart may follow the 2025 chart of accounts: "BIC", "AES", "ASS", "BNC", "AGR", "CE", "SCI"
// or "SCM".
bool PlanEligibleAuPlan2025(const std::string& PlanReference);
// A dossier is open, its reference chart may follow the 2025 chart, and it does: PAR_UTIL_NPC is set, or
// exercise N starts on or after 01/01/2025.
bool DossierSousNPC();

// ---- Commons reference tables ---------------------------------------------------------------------------------
// STA_LIB of the legal status, empty when none.
std::string LibelleStatut(const std::string& Code);
// EDI_LIB of the country code (trimmed) / EDI_CODE of the country label; empty for a blank argument; the
// argument followed by " : Le code pays n'existe pas !" when there is no such country.
std::string LibellePaysEDI(const std::string& Code);
std::string CodePaysEDI(const std::string& Libelle);

}  // namespace kel
