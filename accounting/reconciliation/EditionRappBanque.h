// What the reconciliation statement print shows, without the report: for one treasury journal or account at a
// statement date, every line not reconciled at that date (TMP_RAPP1 of DB_TEMP, in date, entry and line
// order), the titles by approach, and the running theoretical bank balance. Also the integrated edition's
// choice of the dossier's bank journal and of its latest statement up to the revision date.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accounting/reconciliation/SoldesRapprochement.h"

namespace kel {

struct TLigneEditionRapp {
  std::string Journal;
  int32_t LeCode = 0;
  int32_t EcrCode = 0;
  int32_t Ordre = 0;
  // "E" current line, "H" history line, "A" the row of an empty report (never printed).
  std::string TyLe;
  TDateTime Date = 0;
  std::string Piece;
  std::string Lib;
  std::string Monnaie;
  std::string Compte;
  Currency Debit, Credit, DebitOrg, CreditOrg;
  bool CocheRapp = false;
  // The other side's code and label: the account in the journal approach, the journal otherwise.
  std::string CodeAutre;
  std::string LibAutre;
};

class TEditionRappBanque {
public:
  // EGestion "Aucun compte fréquent pour ce journal !" (journal approach) or "Ce compte de trésorerie n'existe
  // pas !" (other approaches): nothing is prepared.
  void Preparer(TApprocheRapp Approche, const std::string& Code, TDateTime DateReleve, Currency SoldeReleve);

  TApprocheRapp Approche() const { return FApproche; }
  const std::string& Code() const { return FCode; }
  // JNL_LIB of the journal or CPT_LIB of the account.
  const std::string& Lib() const { return FLib; }
  TDateTime DateReleve() const { return FDateReleve; }
  Currency SoldeReleve() const { return FSoldeReleve; }
  // An unfinished reconciliation of the code exists at the date: lines carrying a statement code are marked.
  bool RappEnCours() const { return FRappEnCours; }
  const std::vector<TLigneEditionRapp>& Lignes() const { return FLignes; }
  // The book balance printed in the summary, given by the caller.
  Currency SoldeCompte = Currency();

  std::string LibelleApproche() const { return LibelleApprocheRapp(FApproche); }
  std::string TitreCode() const;
  std::string TitreLibelle() const;
  // The word over the debit and over the credit column ("Dépenses" / "Recettes").
  std::string TitreDebit() const;
  std::string TitreCredit() const;

  // The balance after a line: the debit when not 0 lowers it (sign factor), else the credit raises it.
  Currency SoldeApres(Currency Solde, const TLigneEditionRapp& Ligne) const;
  Currency SoldeTheorique() const;

private:
  TApprocheRapp FApproche = TApprocheRapp::Journal;
  std::string FCode;
  std::string FLib;
  TDateTime FDateReleve = 0;
  Currency FSoldeReleve;
  bool FRappEnCours = false;
  std::vector<TLigneEditionRapp> FLignes;
};

// A balance of 0 or more in the debit column, a negative one as its absolute value in the credit column.
void ColonnesSoldeRapp(Currency Solde, std::string& Debit, std::string& Credit);

// The integrated edition's statement: the dossier's bank journal (commons' DOSSIER and BANQUE), its counterpart
// account, the latest statement of the code up to the revision date (unfinished ones too). False when there is
// nothing to print; otherwise Code, Date and Solde are set.
bool ReleveEditionIntegreeRapp(TApprocheRapp Approche, std::string& Code, TDateTime& Date, Currency& Solde);

}  // namespace kel
