/*
 * Proposes, checks and records the fixed asset that stands for a leased good. The contract's term
 * and the numbering counters give the proposals. The entered values then go through one control
 * routine that gathers each failing point into a single text. Recording runs that control again
 * before it writes, turns the entry into column and value pairs, and inserts or updates one row of
 * IMMOBILISATIONS. The asset number is handed to the contract last, once the statement has run.
 */
#include "yearend/leasing/ImmoCreditBail.h"

#include <memory>
#include <vector>

#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

// The term is counted in payment periods, so it is converted to months before being split: 7
// periods of 3 months make 21 months, giving 1 year and 9 months. A term of zero or less leaves
// both results at 0.
void DureeProposeeImmo(const TCreditBail& Contrat, int32_t& Annees, int32_t& Mois) {
  Annees = Mois = 0;
  if (Contrat.Cb_Duree <= 0) return;
  const int32_t total = Contrat.Cb_Duree * NbMoisParPeriodicite(Contrat.Cb_Periodicite);
  Annees = total / 12;
  Mois = total % 12;
}

// The counters are loaded anew at each call and dropped at its end. The result is only a proposal:
// EnregistrerImmoCreditBail looks the number up again at recording time.
std::string NumeroImmoProposeCreditBail(TDateTime DateOrigine) {
  TCompteursImmo compteurs;
  ChargerCompteursNumerotation(compteurs);
  return NumeroterImmobilisationListe(compteurs, DateOrigine);
}

// An empty result means the entry passes. Controles switches some groups of points off, while the
// date and duration are checked in every case.
std::string ControlerSaisieImmoCreditBail(const TSaisieImmoCreditBail& S, const TControlesImmo& Controles,
                                          TChampImmoCreditBail& Premier) {
  std::string liste;
  Premier = ticAucun;
  // Every failing point adds its line, but only the first one that names a field sets Premier, so
  // the order of the calls below decides which field is reported.
  auto point = [&](bool Echoue, const std::string& Texte, TChampImmoCreditBail Champ) {
    if (!Echoue) return;
    liste += Texte + "\r";
    if (Premier == ticAucun) Premier = Champ;
  };
  if (Controles.Numero) point(Trim(S.Numero).empty(), " - Le numéro de l'immobilisation n'est pas renseigné.", ticNumero);
  if (Controles.ValeurEtAmortissement) {
    point(S.Valeur <= Currency(), " - La valeur immobilisée doit être supérieure à 0.", ticValeur);
    // Depreciation equal to the value is accepted: 1000 on 1000 passes, 1000.01 fails.
    point(S.Amortissements > S.Valeur,
          std::string(" - Le montant des amortissements pratiqués ne doit pas être ") + "supérieur à la valeur immobilisée.",
          ticAmortissements);
  }
  if (Controles.Compte) {
    const std::string compte = Trim(S.Compte);
    point(compte.empty(), " - Le compte de l'immobilisation n'est pas renseigné.", ticCompte);
    // The emptiness test comes first, so an empty account gets one message only and its first
    // character is never read. "218200" passes, "401000" does not.
    point(!compte.empty() && compte[0] != '2' && compte[0] != '6', " - Le compte de l'immobilisation n'est pas valide.",
          ticCompte);
  }
  TDateTime date = 0;
  point(!TryStrToDate(Trim(S.Date), date), " - La date n'est pas valide.", ticDate);
  int32_t annees = 0, mois = 0;
  const bool anneesLues = TryStrToInt(Trim(S.Annees), annees), moisLus = TryStrToInt(Trim(S.Mois), mois);
  point(!anneesLues, " - L'année n'est pas valide.", ticAnnees);
  point(!moisLus, " - Le mois n'est pas valide.", ticMois);
  // The sum is tested only when both numbers were read, which avoids a second message for the same
  // typing error. 0 years and 6 months is enough.
  point(anneesLues && moisLus && annees + mois < 1, " - La durée doit être renseignée.", ticAnnees);
  if (Controles.Taux)
    point((S.Mode == 'L' || S.Mode == 'D') && S.Taux <= Currency(), " - Le taux ne doit pas être inférieur ou égal à 0.",
          ticTaux);
  // The database is queried only once the other points have passed. The asset's own number is
  // excluded from the count, so recording it again with the same vehicle is not refused.
  if (Controles.Numero && liste.empty() && S.TvtsCode > 0) {
    const KELValSQL& v = KELValSQLJet::Instance();
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_IMMO", "SELECT COUNT(*) AS NB FROM IMMOBILISATIONS WHERE TVTS_CODE = " + std::to_string(S.TvtsCode) +
                         " AND IM_NUM <> " + v.Texte(Trim(S.Numero)));
    if (q->FieldByName("NB").AsInteger() > 0)
      point(true, " - Une immobilisation est déjà liée au véhicule sélectionné.", ticAucun);
  }
  return liste;
}

void EnregistrerImmoCreditBail(TCreditBail& Contrat, int32_t NumBien, const TSaisieImmoCreditBail& S, bool NouveauNumero) {
  TChampImmoCreditBail premier = ticAucun;
  // Default controls are used here, whatever the caller checked before; a failure throws before
  // anything is written.
  const std::string liste = ControlerSaisieImmoCreditBail(S, TControlesImmo{}, premier);
  if (!liste.empty()) throw EGestion("Avant de continuer veuillez vérifier le ou les points suivants : \r\n" + liste);
  const std::string numero = Trim(S.Numero);
  // This one lookup serves twice: it refuses a new number already taken, and later chooses between
  // UPDATE and INSERT.
  const bool existe = KELBdd::ExisteValeur("DB_D_IMMO", "IMMOBILISATIONS", "IM_NUM", numero);
  if (NouveauNumero && existe)
    throw EGestion("Attention ce numéro d'immobilisation n'est pas valide car une autre immobilisation l'utilise déjà !\r\n"
                   "Veuillez en choisir un autre.");
  TDateTime date = 0;
  // The results of these conversions can be ignored, since the control above has already refused
  // text that does not convert.
  TryStrToDate(Trim(S.Date), date);
  int32_t annees = 0, mois = 0;
  TryStrToInt(Trim(S.Annees), annees);
  TryStrToInt(Trim(S.Mois), mois);
  const double duree = DureeEnAnnees(annees, mois);
  // A declining-balance plan starts on the first day of the month of acquisition.
  TDateTime debut = date;
  // Only the two plan start dates move: for 17 March they become 1 March, while IM_DATE keeps the
  // 17th.
  if (S.Mode == 'D') {
    int a = 0, m = 0, j = 0;
    DecodeDate(date, a, m, j);
    debut = EncodeDate(a, m, 1);
  }
  const KELValSQL& v = KELValSQLJet::Instance();
  const std::string valeur = KELValSQL::Double(S.Valeur.EnDouble()), mode = v.Texte(std::string(1, S.Mode)),
                    dur = KELValSQL::Double(duree), coeff = KELValSQL::Double(S.Coefficient.EnDouble()),
                    taux = KELValSQL::Double(S.Taux.EnDouble()), ampra = KELValSQL::Double(S.Amortissements.EnDouble());
  const bool voiture = Contrat.Cb_Voit_Tour;
  // Each value is already SQL text, quoted or formatted where needed, because both statements
  // below paste it in as it stands.
  std::vector<std::pair<std::string, std::string>> c = {
      {"IM_NUM", v.Texte(numero)}, {"IM_STRUCT", v.Texte(numero)}, {"IM_STRUCT_TYPE", v.Booleen(true)},
      {"IM_NPCI", v.Texte(Trim(S.Compte))}, {"IM_REG", v.Texte("0000")}, {"IM_SEC", v.Texte("0000")},
      {"IM_CODETP", v.Booleen(S.TaxePro)}, {"IM_LIB", v.Texte(Trim(S.Designation))}, {"IM_FOUR", v.Texte(Trim(S.Fournisseur))},
      {"IM_QTE", "1"}, {"IM_VAL", valeur}, {"IM_VAL_OR", valeur}, {"IM_ECO_BASE", valeur}, {"IM_FIS_BASE", valeur},
      {"IM_SURAMORT_40PCT", v.Booleen(S.Eligible40)}, {"IM_DATE", v.LaDate(date)}, {"IM_ECO_DATE", v.LaDate(debut)},
      {"IM_FIS_DATE", v.LaDate(debut)}, {"IM_ECO_MODE", mode}, {"IM_FIS_MODE", mode}, {"IM_ECO_DUR", dur},
      {"IM_FIS_DUR", dur}, {"IM_ECO_COEFF", coeff}, {"IM_FIS_COEFF", coeff}, {"IM_ECO_TAUX", taux}, {"IM_FIS_TAUX", taux},
      {"IM_MONNAIE", v.Texte(std::string(1, Contrat.Cb_Monnaie))},
      {"IM_INTIT_ORIG_INT", Contrat.TypeFinancement() == tfCreditBail ? "3" : "7"}, {"IM_COL_TP_1003", v.Texte("1")},
      {"IM_NEG", v.Booleen(false)}, {"IM_PREV", v.Booleen(false)}, {"IM_30PCTS", v.Booleen(false)},
      {"IM_VEH_PART", v.Booleen(voiture)},
      {"IM_VEH_DATE", Contrat.FInfoVehiculeTourisme.Cbvt_Date_Circul > 0 ? v.LaDate(Contrat.FInfoVehiculeTourisme.Cbvt_Date_Circul) : "NULL"},
      {"IM_ECO_AMPRA", ampra}, {"IM_FIS_AMPRA", ampra},
      {"IM_AMPRA_SURAMORT_40PCT", KELValSQL::Double(S.AmortissementAnterieur.EnDouble())},
      {"TVTS_CODE", std::to_string(S.TvtsCode)}};
  if (voiture) {
    c.emplace_back("IM_SOUMIS_TVS", v.Booleen(S.SoumisTVS));
    c.emplace_back("IM_VEH_EXCE", v.Texte(S.VehAmortExce));
  }
  std::string sql;
  if (existe) {
    // The number is left out of the SET list, as it is the key that selects the row.
    for (const auto& [colonne, valeurColonne] : c)
      if (colonne != "IM_NUM") sql += (sql.empty() ? "" : ", ") + colonne + " = " + valeurColonne;
    sql = "UPDATE IMMOBILISATIONS SET " + sql + " WHERE IM_NUM = " + v.Texte(numero);
  } else {
    std::string colonnes, valeurs;
    // Both lists are filled in the same pass, which keeps each value at the position of its
    // column.
    for (const auto& [colonne, valeurColonne] : c) {
      colonnes += (colonnes.empty() ? "" : ", ") + colonne;
      valeurs += (valeurs.empty() ? "" : ", ") + valeurColonne;
    }
    sql = "INSERT INTO IMMOBILISATIONS (" + colonnes + ") VALUES (" + valeurs + ")";
  }
  KELBdd::ExecuterSQL("DB_D_IMMO", sql);
  // The second good is chosen only if the contract has two; otherwise the number goes to the
  // first, even when NumBien is 2.
  if (Contrat.Cb_Deux_Biens && NumBien == 2) Contrat.SetNumImmoDeuxiemeBien(numero);
  else Contrat.SetNumImmoPremierBien(numero);
}

}  // namespace kel
