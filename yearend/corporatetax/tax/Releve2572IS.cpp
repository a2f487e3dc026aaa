// The balance statement 2572 (see Releve2572IS.h).
#include "yearend/corporatetax/tax/Releve2572IS.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/DetailIS.h"

namespace kel {

namespace {

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
std::string Date(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%02d/%02d/%04d", j, m, a);
}
std::string Montant(Currency M) {
  if (M == MontantNonRenseigne) M = Currency();
  return CurrToStr(KELFormater::ArrondiMonnetaire(M));
}
std::string Taux(double T) { return FloatToStr(T); }
void Valeur(const char* Cle, const std::string& Texte) { EcrireCleIS_BDX(Cle, "IB_VALEUR", Texte); }
void Texte(const char* Cle, const std::string& Texte) { EcrireCleIS_BDX(Cle, "IB_TEXTE", Texte); }

}  // namespace

int32_t AnneeReleve2572(TDateTime Aujourdhui) { return AnneeLiasse("02/03/", Aujourdhui); }

std::vector<std::string> PagesReleve2572(int32_t Annee) {
  int32_t n = 2;
  if (Annee <= 2014) n = 4;
  else if (Annee == 2018 || Annee >= 2026) n = 3;
  std::vector<std::string> pages;
  for (int32_t i = 1; i <= n; ++i) pages.push_back(Format("2572_P%d.VRE", i));
  return pages;
}

bool CleExisteIS_BDX(const std::string& Cle) {
  return KELBdd::CompterNbEnregRequete(kAliasRevisionDossierIS, "SELECT IB_CODE FROM IS_BDX WHERE IB_CODE = " + Jet().Texte(Cle)) > 0;
}

void InitialiserClesIS_BDX(const std::vector<std::string>& Cles) {
  for (const std::string& c : Cles)
    if (!Trim(c).empty() && !CleExisteIS_BDX(c))
      KELBdd::ExecuterSQL(kAliasRevisionDossierIS, "INSERT INTO IS_BDX (IB_CODE) VALUES (" + Jet().Texte(c) + ")");
}

bool EcrireCleIS_BDX(const std::string& Cle, const std::string& Colonne, const std::string& Texte) {
  if (Colonne != "IB_VALEUR" && Colonne != "IB_TEXTE") throw EGestion(Format("Colonne inconnue : %s", Colonne));
  if (!CleExisteIS_BDX(Cle)) return false;
  std::string valeur = Jet().Texte(Texte);
  if (Colonne == "IB_VALEUR") {
    // A number, either decimal separator; empty: no value.
    std::string t = Trim(Texte);
    for (char& c : t)
      if (c == ',') c = '.';
    double v = 0;
    if (t.empty())
      valeur = "NULL";
    else if (TryStrToFloat(t, v) || TryStrToFloat(Trim(Texte), v))
      valeur = Jet().Reel(v);
    else
      throw EGestion(Format("Valeur non numérique pour la clé %s : %s", Cle, Texte));
  }
  KELBdd::ExecuterSQL(kAliasRevisionDossierIS, "UPDATE IS_BDX SET " + Colonne + " = " + valeur + " WHERE IB_CODE = " + Jet().Texte(Cle));
  return true;
}

std::string LireTexteIS_BDX(const std::string& Cle) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(kAliasRevisionDossierIS, "SELECT IB_TEXTE FROM IS_BDX WHERE IB_CODE = :CLE", false);
  q->ParamByName("CLE").SetAsString(Cle);
  q->Open();
  return q->Eof() || q->FieldByName("IB_TEXTE").IsNull() ? std::string() : q->FieldByName("IB_TEXTE").AsString();
}

std::string DateRenvoi2572(TDateTime FinExercice) {
  int a = 0, m = 0, j = 0;
  DecodeDate(FinExercice, a, m, j);
  m += 4;
  if (m > 12) {
    m -= 12;
    ++a;
  }
  return Date(EncodeDate(a, m, 15));
}

std::string PlusDouzeMoisClos3112(TDateTime Debut, TDateTime Fin) {
  const TDateTime fin = std::floor(Fin);
  const bool clos = fin == EncodeDate(2021, 12, 31) || fin == EncodeDate(2022, 12, 31);
  return clos && fin - std::floor(Debut) >= 367 ? "1" : "0";
}

void EcrireClesCalcul2572(const TDonneesIS& D, const TResultatIS& R, int32_t Annee, TBaremeCalculIS Bareme) {
  Valeur("BEN_TAUX1", Montant(D.Base1));
  Valeur("BEN_TAUX2", Montant(D.Base2));
  if (Annee < 2020) {
    Valeur("BEN_TAUX3", Montant(R.Base3));
    Valeur("TAUX_3", Taux(D.Taux3));
  } else if (Bareme >= TBaremeCalculIS::tbc2019) {
    Valeur("BEN_TAUX3", "0");
    Valeur("TAUX_3", "33,3333333333333");
    Valeur("BEN_TAUX5", Montant(R.Base3));
    Valeur("TAUX_5", Taux(D.Taux3));
  } else {
    Valeur("BEN_TAUX3", Montant(R.Base3));
    Valeur("TAUX_3", Taux(D.Taux3));
    Valeur("BEN_TAUX5", "0");
    Valeur("TAUX_5", "31");
  }
  Valeur("BEN_TAUX4", Montant(R.Base4));
  Valeur("TAUX_1", Taux(D.Taux1));
  Valeur("TAUX_2", Taux(D.Taux2));
  Valeur("TAUX_4", Taux(D.Taux4));
  Valeur("MT_ABATTEMENT", Montant(D.Abattement));
  Valeur("TAUX_CONT", Taux(D.TauxContribution));
  Valeur("BEN_PLUS_VALUES", Montant(D.BaseLongTerme));
  Valeur("TAUX_PLUS_VAL", Taux(D.TauxLongTerme));
  Valeur("BASE_CONTRIB", Montant(R.BaseApresAbattement));
  Texte("DATE_DEB", Date(DebutExercice()));
  Texte("DATE_FIN", Date(DateRevision()));
  Texte("CODE_DOS_RS", "Dossier : " + NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours()) + " - " + NomDossier());
  Texte("MILLESIME", MillesimeCerfaIS());
  Texte("DATE_RENVOIT", DateRenvoi2572(FinExercice()));
  Valeur("ACPTE_IS", Montant(Currency::DepuisDouble(TotalAcomptesExercice())));
  Valeur("EXO_CS", D.Exoneration ? "1" : "0");
  Valeur("PLUS12_CLOS3112", PlusDouzeMoisClos3112(DebutExercice(), FinExercice()));
}

void EcrireClesCentreImpots2572() {
  const TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  if (!p.Active() || p.FieldByName("PAR_ID_CDI").IsNull()) return;
  const std::string code = Trim(p.FieldByName("PAR_ID_CDI").AsString());
  if (code.empty()) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA",
      "SELECT DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CPLT, DEST_CP, DEST_VILLE FROM DESTINATAIRE WHERE DEST_CODE = :CODE", false);
  q->ParamByName("CODE").SetAsString(code);
  q->Open();
  if (q->Eof()) return;
  const auto champ = [&](const char* C) { return q->FieldByName(C).IsNull() ? std::string() : Trim(q->FieldByName(C).AsString()); };
  Texte("DECL_ADR1", champ("DEST_LIB"));
  Texte("DECL_COMPL", Trim(champ("DEST_NUM_VOIE") + " " + champ("DEST_NOM_VOIE")));
  Texte("DECL_ADR2", champ("DEST_CPLT"));
  Texte("DECL_CP", champ("DEST_CP"));
  Texte("DECL_ADR3", champ("DEST_VILLE"));
}

std::string ApresApercu2572(int32_t Annee) {
  if (Annee <= 2014) return {};
  if (!CleExisteIS_BDX("MT_TOT_A_PAYER")) return Format("Champ \"%s\" non trouvé !", "MT_TOT_A_PAYER");
  if (LireValeurTableIS("MT_TOT_A_PAYER") > 0) {
    Texte("IMP_FUT_CONT", "");
    Texte("IMP_FUT_DATE", "");
    Valeur("IMP_FUT_MT", "0");
  }
  if (!CleExisteIS_BDX("MT_EXCEDENT")) return Format("Champ \"%s\" non trouvé !", "MT_EXCEDENT");
  if (LireValeurTableIS("MT_EXCEDENT") > 0) {
    Texte("IMP_CONT", "");
    Texte("IMP_DATE", "");
    Valeur("IMP_MT", "0");
  }
  return {};
}

std::string RefusPaiementEDI2572(const std::string& Siren, int32_t Annee) {
  for (const char c : Siren)
    if (std::isalpha(static_cast<unsigned char>(c)))
      return "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !";
  struct TControle {
    int32_t Annee;
    std::vector<const char*> Cles;
    const char* Pages;
  };
  static const std::vector<TControle> controles = {
      {2017, {"CI_VELO"}, "deux"}, {2018, {"BASE_CONTR_ANNU_IS"}, "trois"}, {2020, {"BEN_TAUX5"}, "deux"}, {2021, {"CI_REB", "CI_BLC"}, "deux"}};
  for (const TControle& c : controles) {
    if (c.Annee != Annee) continue;
    for (const char* cle : c.Cles)
      if (!CleExisteIS_BDX(cle))
        return Format("Veuillez calculer les %s pages du cerfa 2572 au nouveau millésime %d.\r\n\r\n(Bouton \"Edition\", "
                      "\"Relevé solde IS 2572\")",
                      c.Pages, Annee);
  }
  return {};
}

Currency MontantAPayer2572() {
  if (!CleExisteIS_BDX("MT_TOT_A_PAYER")) throw EGestion(Format("Clé de fusion \"%s\" non trouvé !", "MT_TOT_A_PAYER"));
  return Currency::DepuisDouble(LireValeurTableIS("MT_TOT_A_PAYER"));
}

}  // namespace kel
