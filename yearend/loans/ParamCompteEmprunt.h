// The accounts a loan's year-end entries post to: the firm's settings per chart, the dossier's settings over
// them, and the loan's own accounts over both (for that loan only).
#pragma once

#include <string>

#include "yearend/loans/Emprunt.h"

namespace kel {

class TKELTable;

struct TParamCompte {
  std::string Epc_Emp_Etab_Credit, Epc_Emp_Etab_Autre, Epc_Emp_Echus, Epc_CCA, Epc_Int_Charge, Epc_Int_Etab_Credit,
      Epc_Int_Etab_Autre, Epc_Assur_Prime, Epc_Assur_Etab_Credit, Epc_Assur_Etab_Autre, Epc_Frais_Dossier, Epc_Com,
      Epc_Com_Etab_Credit, Epc_Com_Etab_Autre;
  bool Epc_Util_Cpt_Emp = false;
};

struct TParamCompteEmprunt {
  std::string Emp_Cpt, Emp_CCA, Emp_Int_Charge, Emp_Assur_Prime, Emp_Frais_Dossier, Emp_Com;
  TQualitePreteur EMp_Qual_Pret = tqpEtablissementCredit;
};

// Every setting: the dossier's (the given dossier table's current row, else the first row of its table), the
// firm's row of the dossier's chart when the dossier's is empty. Both tables given: read on them, except the
// prepaid-charges and commission accounts, always read from the databases.
void ChargerParamCompteEmprunt(TKELTable* TableDossier, TKELTable* TableCabinet, TParamCompte& Param);
// The loan's own accounts and lender quality; left empty when the loan does not exist.
void LireComptesEmprunt(const std::string& Numero, TParamCompteEmprunt& Comptes);
// Use the loan's account on the due-loan line: the firm's value for the dossier's chart; the dossier's as
// "" (follow the firm), "1" or "0"; the one that applies.
bool UtiliserCompteEmpruntCabinet();
std::string LireUtiliserCompteEmpruntDossier();
bool UtiliserCompteEmprunt();
// Source with the loan's accounts over it: its account on the side of its lender's quality (the other side
// cleared), each of its own accounts that is set in place of the setting.
void AppliquerComptesEmprunt(TQualitePreteur Qualite, const std::string& Compte, const std::string& CompteCCA,
                             const std::string& CompteCommission, const std::string& CompteFrais,
                             const std::string& CompteAssurance, const std::string& CompteInteret,
                             const TParamCompte& Source, TParamCompte& Resultat);

}  // namespace kel
