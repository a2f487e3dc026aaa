// The stocks assistant's account settings (see ParamStocks.h).
#include "yearend/stocks/ParamStocks.h"

#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/stocks/Stocks.h"
#include "yearend/stocks/OutilsStocks.h"

namespace kel {

using namespace outils_stocks;

const char* const ModesValorisation[7] = {"",
                                          "Coût moyen pondéré",
                                          "Méthode FIFO",
                                          "Méthode LIFO",
                                          "Dernier prix d'achat HT",
                                          "Coût de revient",
                                          "Prix de vente abattu"};

namespace {


bool ParamExiste(const std::string& Compte) {
  return KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT CPT_CODE FROM STOCK_PARAM WHERE CPT_CODE = " + Jet().Texte(Compte)) > 0;
}

std::string Completer(const std::string& Compte, int32_t Longueur) {
  return Trim(Compte).empty() ? std::string() : CompleterZerosCompte(Trim(Compte), Longueur);
}

// The type test then the length test of one account column.
TRefusParamStock Controler(const std::string& Compte, bool TypeOk, const char* Type, const char* Nom, const char* Colonne,
                           int32_t Longueur) {
  if (!TypeOk) return {Format("Le compte de %s doit être de type %s", Nom, Type), Colonne};
  if (Longueur > 0 && static_cast<int32_t>(Compte.size()) > Longueur)
    return {Format("La longueur du compte de %s ne doit pas être supérieure à %d ...", Nom, Longueur), Colonne};
  return {};
}

}  // namespace

std::string ConstruireCompteAssocie(const std::string& Prefixe, const std::string& CompteStock, int32_t Longueur) {
  std::string racine = CompteStock.size() > 1 ? CompteStock.substr(1) : std::string();
  while (!racine.empty() && racine.back() == '0') racine.pop_back();
  std::string r = Prefixe + racine;
  if (Longueur > 0) {
    if (static_cast<int32_t>(r.size()) > Longueur) r.resize(Longueur);
    r.append(Longueur - r.size(), '0');
  }
  return r;
}

TRefusParamStock ControlerParamStock(TParamStock& P, const std::string& CptEnCours) {
  const int32_t l = LongueurCompteDossier();
  // Padded before the uniqueness test: "31" typed beside a stored "31000000" is the same account.
  for (std::string* c : {&P.Compte, &P.Variation, &P.Provision, &P.Dotation, &P.Reprise}) *c = Completer(*c, l);
  if (P.Compte != CptEnCours && ParamExiste(P.Compte)) return {"Ce compte de stock est déja utilisé!", "Stocks"};
  if (!Commence(P.Compte, "3") || Commence(P.Compte, "39")) return {"Le compte de stock doit être de type 3...", "Stocks"};
  if (l > 0 && static_cast<int32_t>(P.Compte.size()) > l)
    return {Format("La longueur du compte de stock ne doit pas être supérieure à %d ...", l), "Stocks"};
  if (TRefusParamStock r = Controler(P.Variation, Commence(P.Variation, "603") || Commence(P.Variation, "713"), "603... ou 713...",
                                     "variation", "Variation", l))
    return r;
  if (TRefusParamStock r = Controler(P.Provision, Commence(P.Provision, "39"), "39...", "provision", "Dépréciation", l)) return r;
  if (TRefusParamStock r = Controler(P.Dotation, Commence(P.Dotation, "68173"), "68173...", "dotation", "Dotation", l)) return r;
  if (TRefusParamStock r = Controler(P.Reprise, Commence(P.Reprise, "78173"), "78173...", "reprise", "Reprise", l)) return r;
  if (P.TypeProv != "A" && P.TypeProv != "B") return {"Vous devez renseigner une méthode de calcul de provision correcte", ""};
  return {};
}

TRefusParamStock EnregistrerParamStock(TParamStock P, const std::string& CptEnCours, const std::string& CptProvEnCours,
                                       TModifsParamStock& Modifs) {
  if (TRefusParamStock r = ControlerParamStock(P, CptEnCours)) return r;
  if (P.Compte != CptEnCours) Modifs.Stock = true;
  if (P.Provision != CptProvEnCours) Modifs.Provision = true;
  const std::string valeurs = Format("STO_VAR = %s, STO_PROV = %s, STO_DOT = %s, STO_REP = %s, STO_VAL = %s, STO_TYPE_PROV = %s",
                                     Jet().Texte(P.Variation).c_str(), Jet().Texte(P.Provision).c_str(), Jet().Texte(P.Dotation).c_str(),
                                     Jet().Texte(P.Reprise).c_str(), Jet().Texte(P.Valorisation).c_str(), Jet().Texte(P.TypeProv).c_str());
  if (!CptEnCours.empty() && ParamExiste(CptEnCours)) {
    Revision("UPDATE STOCK_PARAM SET CPT_CODE = " + Jet().Texte(P.Compte) + ", " + valeurs + " WHERE CPT_CODE = " + Jet().Texte(CptEnCours));
  } else {
    Revision(Format("INSERT INTO STOCK_PARAM (CPT_CODE, STO_VAR, STO_PROV, STO_DOT, STO_REP, STO_VAL, STO_TYPE_PROV) VALUES (%s, %s, %s, "
                    "%s, %s, %s, %s)",
                    Jet().Texte(P.Compte).c_str(), Jet().Texte(P.Variation).c_str(), Jet().Texte(P.Provision).c_str(),
                    Jet().Texte(P.Dotation).c_str(), Jet().Texte(P.Reprise).c_str(), Jet().Texte(P.Valorisation).c_str(),
                    Jet().Texte(P.TypeProv).c_str()));
  }
  return {};
}

TRefusParamStock RecupererComptesStock(TModifsParamStock& Modifs) {
  std::vector<std::string> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE (CPT_CODE LIKE \"3*\") AND (CPT_CODE NOT LIKE \"39*\") ORDER BY CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) comptes.push_back(Trim(q->FieldByName("CPT_CODE").AsString()));
  }
  const int32_t l = LongueurCompteDossier();
  for (const std::string& c : comptes) {
    if (ParamExiste(c)) continue;
    TParamStock p;
    p.Compte = c;
    p.Variation = ConstruireCompteAssocie("603", c, l);
    p.Provision = ConstruireCompteAssocie("39", c, l);
    p.Dotation = ConstruireCompteAssocie("68173", c, l);
    p.Reprise = ConstruireCompteAssocie("78173", c, l);
    if (TRefusParamStock r = EnregistrerParamStock(p, "", "", Modifs)) return r;
  }
  return {};
}

std::string QuestionSuppressionParamStock() {
  return std::string("La suppression de ce compte entraîne la suppression des saisies pour ce compte dans l'outil de révision") +
         (PeriodeStocks().NP1 ? " sur N et N+1" : "") + ".\nEtes-vous sûr?";
}

void SupprimerParamStock(const std::string& Compte) {
  const std::string prov = Trim(KELBdd::RecupererValeurChampStr("DB_D_REVISION", "STOCK_PARAM", "CPT_CODE", Compte, "STO_PROV"));
  const bool seul = prov.empty() ||
                    KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT CPT_CODE FROM STOCK_PARAM WHERE STO_PROV = " + Jet().Texte(prov)) <= 1;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  Revision("DELETE FROM STOCK_SAISIE WHERE CPT_CODE = " + Jet().Texte(Compte));
  if (seul && !prov.empty()) Revision("DELETE FROM STOCK_SAISIE WHERE CPT_CODE = " + Jet().Texte(prov));
  Revision("DELETE FROM STOCK_PARAM WHERE CPT_CODE = " + Jet().Texte(Compte));
  bloc.Terminer();
}

}  // namespace kel
