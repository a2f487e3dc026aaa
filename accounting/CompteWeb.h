// An account of the open dossier copied into the dossier's web copy (the accounting data module's web
// database) while it is connected: added, updated under its displayed code, renamed in every table that
// names it, and its alternative excluding-VAT accounts rewritten. Every value goes as a parameter, written
// by the data layer as a literal with its quotes doubled, which the web session (NO_BACKSLASH_ESCAPES) reads
// as it stands: a double quote or a backslash arrives as typed. A failure of the copy is a warning: the
// dossier's account stays as stored. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace kel {

class TKELTable;

// The insert of account Code of Comptes into the web COMPTE (Comptes is moved onto it); with SiAbsent an
// account the copy already has is left alone. EGestion "Ajout de compte web: Compte "%s" non trouvé !" for
// a code Comptes lacks.
std::string RequeteAjoutCompteWeb(TKELTable& Comptes, const std::string& Code, bool SiAbsent = false);
// Adds account Code of Comptes to the web copy; the missing account raises as above, a failed insert is
// the warning "Erreur lors de l'ajout du compte web !" with the error.
void AjouterCompteWeb(TKELTable& Comptes, const std::string& Code);

// The update of the web row of CodeAffiche from the current row of Comptes.
std::string RequeteModificationCompteWeb(TKELTable& Comptes, const std::string& CodeAffiche);
// The ten tables naming an account, in the order they are renamed.
const std::vector<std::string>& TablesCompteWeb();
// One rename per table of TablesCompteWeb.
std::vector<std::string> RequetesRenommageCompteWeb(const std::string& Ancien, const std::string& Nouveau);
// The renames in one write block, on the tables of the copy that have the account column.
void RenommerCompteWeb(const std::string& Ancien, const std::string& Nouveau);
// The account's alternative excluding-VAT accounts of the dossier put in place of the copy's (nothing when
// the dossier has none).
void CopierAutresComptesHTWeb(const std::string& Code);

// What the account window stored, for the copy.
struct TCompteStocke {
  bool Creation = false;
  std::string Code;         // the code stored
  std::string CodeAffiche;  // the code when the account was displayed (modification)
  bool Change = false;      // a tracked column changed (modification)
};
// The copy of a stored account (the accounting data module's COMPTE refreshed and positioned on it): on
// modification the update (and the renames when the code changed) when something changed, on creation the
// insert unless the copy has the code already (a warning); then the alternative accounts unless the account
// offers them by frequency. EGestion "Synchro web : Compte "%s" non trouvé !" when the module's table lacks
// the account being modified; the other failures are warnings. Nothing while the copy is not connected.
void SynchroniserCompteWeb(const TCompteStocke& Compte);

}  // namespace kel
