/*
 * The tax add-back goes from an amount to its places of record in one pass: the chart and regime
 * pick a form, the form's detail file is rewritten, and the total that file then holds feeds the
 * extra-accounting codes. The file therefore has to be written before the generator is filled. A
 * "BIC"/"RN" dossier also gets its item in IMPOT_SOCIETE between the two. The unattended entry
 * point computes the amount itself on the shared working table, then joins the same path as the
 * window.
 */
#include "yearend/financialcharges/ReintegrationFraisFi.h"

#include "booklet/FichierDetail.h"
#include "booklet/MontantLigneDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "yearend/financialcharges/EditionFraisFi.h"
#include "yearend/financialcharges/FraisFinanciers.h"

namespace kel {

namespace {

const KELValSQL& LitRF() { return KELValSQLJet::Instance(); }

bool CommencePar(const std::string& S, const std::string& Debut) { return S.rfind(Debut, 0) == 0; }

}  // namespace

// The tests go from the narrow case to the wide one, so their order matters. "BIC" with "RN"
// misses the first test and gets 2058A with SWQ; a chart that is neither "BIC" nor "AGR" ends on
// 2035B with SCC, whatever its regime.
TRegimeFraisFi RegimeFraisFi(const std::string& PlanReference, const std::string& RegimeFiscal) {
  using V = TValeurFraisFi;
  if (PlanReference == "BIC" && RegimeFiscal == "RS")
    return {"2033B", "2033B", {{"SRS330", V::Total}, {"OG06_09", V::Zero}, {"OG06_09_02", V::Reintegration}}};
  if (PlanReference == "BIC") return {"2058A", "2058A", {{"SWQ", V::Total}, {"OG06_09", V::Zero}, {"OG06_09_02", V::Reintegration}}};
  // The agricultural forms take the header of the 2035B template.
  if (PlanReference == "AGR" && RegimeFiscal == "RS") return {"2139B", "2035B", {{"SFP", V::Total}}};
  if (PlanReference == "AGR") return {"2151", "2035B", {{"SWO", V::Total}}};
  return {"2035B", "2035B", {{"SCC", V::Total}}};
}

// With "2058A" and a statements' year of 2023, the name ends in /2058A_DET1-1_2023.det.
std::string CheminDetailFraisFi(const std::string& Formulaire) {
  return RepDossierCompta() + "/" + Formulaire + "_DET1-1_" + std::to_string(MillesimeEtats("2050-1")) + ".det";
}

std::string LireEnteteDetail(const std::string& Modele) {
  const std::string chemin =
      KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + std::to_string(MillesimeEtats("2050-1")) + "/" + Modele + "_DET1-1.det");
  // An empty RepEtat would leave a path starting at the root of the disk, hence its own test
  // beside the one on the file.
  if (ParametrageCommun().RepEtat.empty() || !KELFichier::Existe(chemin)) return std::string();
  const TFichierDetail m = LireFichierDetail(chemin);
  return m.Lignes.empty() ? std::string() : m.Lignes[0];
}

// This assistant's old line is dropped and the new one appended, so a second run replaces the
// amount instead of adding to it. With a header, "A;100" and an old RFRF- line of 30, a Reint of
// 50 leaves "A;100" and the new line, and returns 150.
Currency EcrireDetailFraisFi(const std::string& Chemin, const std::string& Entete, Currency Reint) {
  const std::string ligne = Format("%s;%s", std::string(LibelleFraisFi), CurrToStr(Reint));
  const std::string chemin = KELFichier::TrouverSansCasse(Chemin);
  TFichierDetail f;
  Currency total;
  if (KELFichier::Existe(chemin)) {
    const TFichierDetail lu = LireFichierDetail(chemin);
    // The file is written back in the encoding it was read in.
    f.Encodage = lu.Encodage;
    // Every amount is read before anything is written: a bad one leaves the file as it was.
    for (size_t i = 0; i < lu.Lignes.size(); ++i) {
      const std::string& l = lu.Lignes[i];
      if (CommencePar(l, "RFRF-")) continue;
      f.Lignes.push_back(l);
      // The first line kept is the header and holds no amount; blank lines are kept but not
      // counted. The line number passed below is i + 1, counted from 1 in the file as read.
      if (f.Lignes.size() == 1 || Trim(l).empty()) continue;
      total += MontantLigneDetail(l, i + 1, chemin);
    }
  } else if (!Entete.empty()) {
    f.Lignes.push_back(Entete);
  }
  f.Lignes.push_back(ligne);
  EcrireFichierDetail(KELFichier::Existe(chemin) ? chemin : Chemin, f);
  return total + Reint;
}

std::unique_ptr<TORIGenRetour> GenererReintegrationFraisFi(Currency Reint, bool GenAuto) {
  const std::string plan = PlanReferenceDossier(), regime = RegimeFiscalDossier();
  const TRegimeFraisFi r = RegimeFraisFi(plan, regime);
  // This comes first because the total is needed below, and because an unreadable amount stops the
  // run before the database is touched.
  const Currency total = EcrireDetailFraisFi(CheminDetailFraisFi(r.Formulaire), LireEnteteDetail(r.Modele), Reint);
  if (plan == "BIC" && regime == "RN") {
    const std::string cle = Format(" WHERE IS_LIB = %s", LitRF().Texte(LibelleFraisFi));
    // The label is the key: a first run inserts the row, a later one updates its amount.
    if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT IS_LIB FROM IMPOT_SOCIETE" + cle) == 0)
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_CPT, IS_LIB, IS_MT_SAIS) VALUES (\"WQ\", "
                                                  "\"2058-A\", \"\", %s, %s)",
                                                  LitRF().Texte(LibelleFraisFi), KELValSQL::Monnaie(Reint)));
    else
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE IMPOT_SOCIETE SET IS_MT_SAIS = %s", KELValSQL::Monnaie(Reint)) + cle);
  }
  TGenererEcritureAssistant gen;
  gen.SetCodeORI(coFraisFinanciers);
  gen.CreerTableTemporaire();
  // Every stored row of these codes, whatever its month, goes in the write of the new values: interactively they
  // stay until the user transfers the new values from the preview.
  std::vector<std::string> codes;
  for (const auto& c : r.Codes) codes.push_back(c.first);
  gen.RemplacerExtraComptables({}, codes);
  for (const auto& [code, valeur] : r.Codes) {
    // Zero falls to the default Currency, so OG06_09 is written as a row of 0 that carries the
    // caption.
    const Currency v = valeur == TValeurFraisFi::Total ? total : valeur == TValeurFraisFi::Reintegration ? Reint : Currency();
    gen._AjouterExtraComptable(code, 0, v, code == "OG06_09" ? "Réintégration des frais financiers" : "");
  }
  if (GenAuto) return gen.GenererSansPrevisualisation(true);
  gen.Previsualiser();
  return nullptr;
}

std::unique_ptr<TORIGenRetour> GenererFraisFinanciersAuto() {
  // The working table the prints read, as the window prepares it.
  TCalculFraisFinanciers& f = TableTravailFraisFi();
  f.Preparer();
  const TResultatFraisFi r = f.CalculerReintegration();
  // The same threshold enables the window's button for creating the values, so both ways in refuse
  // the same dossiers.
  if (r.Expl <= Currency()) {
    auto retour = std::make_unique<TORIGenRetour>(true);
    retour->ListMsgGen->emplace_back(MessageAucunExtraComptableFraisFi);
    return retour;
  }
  return GenererReintegrationFraisFi(r.Reint, true);
}

}  // namespace kel
