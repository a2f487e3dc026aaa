// The VAT settings of the chart's accounts (COMPTE: TVA_CODE, CPT_COMPTE_REF, CPT_INTRA_COMM, CPT_TYPE_TVA,
// CPT_CA3, CPT_CA12) as the pre-tax accounts window keeps them: the pre-tax lines of the return forms, which
// columns an account may take, the checks of a row, the rows shown, the closing check, the web copy of a row,
// and the assignment of a VAT code to every account under a root.
//
// A customer or supplier account (category C or F) takes the VAT settings of its pre-tax account
// CPT_COMPTE_REF; so does an account under a root kept inclusive of tax. Values reach SQL as literals. Main
// thread, dossier open.
#pragma once

#include <string>
#include <vector>

#include "vat/common/TypesTVA.h"

namespace kel {

// The pre-tax lines of the CA3 (H3) and CA12 (H12) forms.
const std::vector<TChampCA3CA12>& LignesHTCA3();
const std::vector<TChampCA3CA12>& LignesHTCA12();

// The VAT settings of one account.
struct TCompteHT {
  std::string Categorie, Code, Libelle, Actif, CodeTVA, CompteRef, TypeTVA, CA3, CA12;
  bool IntraComm = false;
};

// The three root lists of PARAM_TVA, ";"-separated (the dossier's, the firm's where empty).
struct TRacinesComptesHT {
  std::string TTC, Inv6, Franchise;
};
TRacinesComptesHT LireRacinesComptesHT();
// The account's code begins with one of the ";"-separated roots.
bool SousRacine(const std::string& Compte, const std::string& Racines);

// Grid columns 0 to 8: "Numéro", "Libellé", "Compte HT", "HT", "Code TVA", "IC", "DE", "CA3", "CA12". Column 7
// and 8 are the lines' typing lock (their field lock is column 4's). Another column raises EGestion "Colonne non
// gérée !".
bool ColonneTVACompteVerrouillee(const TCompteHT& Compte, int Colonne, const TRacinesComptesHT& Racines);
// The window shows the account: not collective (the caller's filter), active unless Desactives; customers and
// suppliers, classes 6 and 7, fixed assets 20 to 27, the accounts under 4191, 4886 and 4887 and under a root kept
// inclusive of tax.
bool CompteHTAffiche(const TCompteHT& Compte, const TRacinesComptesHT& Racines, bool Desactives);

// The checks of a row before it is written, in order; a refusal shows its warning and answers false (a refused
// line is emptied). Lines are stored trimmed where open for typing.
bool ControlerCompteHT(TCompteHT& Compte, const TRacinesComptesHT& Racines);
// The type a customer takes when its pre-tax account is a service revenue account: "E"; Type otherwise.
std::string TypeTVAApresCompteHT(const TCompteHT& Compte);
// The roots of the pre-tax account's chooser: inclusive of tax 6, 7, 20, 21, 23, 4886, 4887; customer 7, 4887;
// otherwise 6, 20, 21, 23, 4886.
std::vector<std::string> RacinesChoixCompteHT(const TCompteHT& Compte, const TRacinesComptesHT& Racines);
// The account's VAT columns sent to the web copy when it is connected; false when it is not.
bool RecopierCompteHTWeb(const TCompteHT& Compte, bool HTAuto);
// The warning of the closing check (accounts of classes 2, 7, 8 and reverse-charge class 6 whose lines are out of
// their lists); empty when none.
std::string MessageControleLignesHT();

// ---- Assignment by root ---------------------------------------------------------------------------------------------
// Refused root (customer or supplier): the warning shown, false.
bool RacineAffectationAdmise(const std::string& Racine);
// TVA_CODE (empty for "(Aucun)"), and CPT_CA3 / CPT_CA12 when given, set on every account under the root that is no
// customer or supplier (all of them for an empty root), on the dossier and its web copy.
void AffecterCodeTVARacine(const std::string& Racine, const std::string& CodeTVA, const std::string& CA3,
                           const std::string& CA12);

}  // namespace kel
