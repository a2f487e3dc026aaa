#include "yearend/bankcharges/AgiosAPayer.h"

#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

const KELValSQL& LitAg() { return KELValSQLJet::Instance(); }

// The assistant's default account: the dossier's parameter, else the firm's, padded; empty where the tables are
// not in the structure.
std::string ParametreAgio(const char* Colonne) {
  if (!KELBdd::ExisteTable("DB_D_REVISION", "AGIOS_PARAM")) return std::string();
  return LireValeurDossierCompte("AGIOS_PARAM", Colonne);
}

}  // namespace

std::string RacineParametreAgio(const char* Colonne) {
  if (!KELBdd::ExisteTable("DB_D_REVISION", "AGIOS_PARAM")) return std::string();
  return Trim(LireValeurDossierTexte("AGIOS_PARAM", Colonne));
}

const char* CodeTypeAgio(TTypeAgio Type) { return Type == taService ? "SB" : "ID"; }

TAgio LireAgio(int32_t Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT * FROM AGIOS WHERE AG_CODE = %d", Code));
  TAgio a;
  if (q->Eof()) return a;
  const auto t = [&q](const char* C) { return Trim(q->FieldByName(C).AsString()); };
  const auto m = [&q](const char* C) { return q->FieldByName(C).IsNull() ? Currency() : q->FieldByName(C).AsCurrency(); };
  a.Code = Code;
  a.Type = t("AG_TYPE") == "SB" ? taService : taInteret;
  a.CptBQ = t("AG_CPT_BQ");
  a.LibCptBQ = q->FieldByName("AG_LIB_CPT_BQ").AsString();
  a.LibEcr = q->FieldByName("AG_LIB_ECR").AsString();
  a.CptDeb = t("AG_CPT_DEB");
  a.CptTVA = t("AG_CPT_TVA");
  a.HT = m("AG_MT_HT");
  a.Taux = m("AG_TX_TVA");
  a.TVA = m("AG_MT_TVA");
  a.TTC = m("AG_MT_TTC");
  return a;
}

void CalculerAgio(TAgio& A) {
  A.TVA = KELFormater::ArrondiMonnetaire(Currency::DepuisDouble(A.Taux.EnDouble() * A.HT.EnDouble() / 100.0));
  A.TTC = KELFormater::ArrondiMonnetaire(A.HT + A.TVA);
}

TAgio NouvelAgio(TTypeAgio Type, const std::string& Compte, const std::string& Libelle, Currency Montant, Currency Taux) {
  TAgio a;
  a.Type = Type;
  if (!Trim(Compte).empty()) {
    a.CptBQ = Trim(Compte);
    a.LibCptBQ = LibelleCompte(a.CptBQ);
    a.LibEcr = Libelle;
    a.HT = Montant;
    a.Taux = Taux;
  } else {
    a.LibEcr = "Agios à payer";
    // The rate of the last one stored.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT AG_TX_TVA FROM AGIOS WHERE AG_REV_NP1 = " + LitAg().Booleen(RevisionApresFinExercice()) +
                             " ORDER BY AG_CODE DESC");
    if (!q->Eof() && !q->FieldByName("AG_TX_TVA").IsNull()) a.Taux = q->FieldByName("AG_TX_TVA").AsCurrency();
  }
  CalculerAgio(a);
  a.CptDeb = ParametreAgio("AGIOS_PARAM_APAYER");
  a.CptTVA = ParametreAgio("AGIOS_PARAM_TVA");
  return a;
}

std::vector<std::pair<std::string, std::string>> PointsAgio(const TAgio& A) {
  std::vector<std::pair<std::string, std::string>> p;
  if (Trim(A.CptBQ).empty()) p.emplace_back("CptBQ", "\r  - Le numéro de compte à débiter n'est pas valide.");
  if (Trim(A.CptTVA).empty()) p.emplace_back("CptTVA", "  - Le numéro de compte de TVA n'est pas valide.");
  if (Trim(A.CptDeb).empty()) p.emplace_back("CptDeb", "  - Le numéro de compte à régulariser n'est pas valide.");
  if (Trim(A.LibEcr).empty()) p.emplace_back("LibEcr", "  - Le libellé doit être renseigné.");
  if (A.Taux < Currency()) p.emplace_back("Taux", "  - Le taux de TVA ne peut pas être inférieur à 0.");
  return p;
}

std::string MessagePointsAgio(const std::vector<std::pair<std::string, std::string>>& Points) {
  std::string m = "Avant de valider veuillez vérifier le ou les points suivants :\r";
  for (size_t i = 0; i < Points.size(); ++i) m += (i > 0 ? "\r" : "") + Points[i].second;
  return m;
}

int32_t EnregistrerAgio(const TAgio& A) {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_REVISION", "AGIOS", "PrimaryKey", false, mcComplet);
  t->Open();
  int32_t code = A.Code;
  if (code > 0 && t->FindKey({Variant(code)})) {
    t->Edit();
  } else {
    // AG_CODE is a plain integer of the structure: the next one, both modes counted.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT MAX(AG_CODE) AS DERNIER FROM AGIOS");
    code = q->Eof() || q->FieldByName("DERNIER").IsNull() ? 1 : q->FieldByName("DERNIER").AsInteger() + 1;
    KELBdd::AjouterEnreg(*t);
    t->FieldByName("AG_CODE").SetAsInteger(code);
  }
  t->FieldByName("AG_CPT_BQ").SetAsString(Trim(A.CptBQ));
  t->FieldByName("AG_LIB_CPT_BQ").SetAsString(A.LibCptBQ);
  t->FieldByName("AG_LIB_ECR").SetAsString(A.LibEcr);
  t->FieldByName("AG_CPT_DEB").SetAsString(Trim(A.CptDeb));
  t->FieldByName("AG_CPT_TVA").SetAsString(Trim(A.CptTVA));
  t->FieldByName("AG_MT_HT").SetAsFloat(A.HT.EnDouble());
  t->FieldByName("AG_TX_TVA").SetAsFloat(A.Taux.EnDouble());
  t->FieldByName("AG_MT_TVA").SetAsFloat(A.TVA.EnDouble());
  t->FieldByName("AG_MT_TTC").SetAsFloat(A.TTC.EnDouble());
  t->FieldByName("AG_TRANSFERT").SetAsBoolean(A.HT != Currency());
  t->FieldByName("AG_TYPE").SetAsString(CodeTypeAgio(A.Type));
  t->FieldByName("AG_REV_NP1").SetAsBoolean(RevisionApresFinExercice());
  t->Post();
  return code;
}

std::vector<std::string> ComptesUtilisesAgio(TTypeAgio Type) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT DISTINCT AG_CPT_BQ FROM AGIOS WHERE AG_TYPE = %s ORDER BY AG_CPT_BQ", LitAg().Texte(CodeTypeAgio(Type))));
  std::vector<std::string> c;
  for (; !q->Eof(); q->Next()) {
    const std::string compte = Trim(q->FieldByName("AG_CPT_BQ").AsString());
    if (!compte.empty()) c.push_back(compte);
  }
  return c;
}

}  // namespace kel
