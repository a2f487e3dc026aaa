/*
 * Reads the ticked contracts of CREDIT_BAIL, totals their amounts in the dossier's currency and
 * hands the results to the generator as coded values. The two public Generer functions drive the
 * rest: they call the Calculer functions, which run their own queries over the same filter, and
 * return the codes in the order written. The 36-row table is handled by position, so the order of
 * CodesTabExtra, the result of Groupe and the offsets used while filling a contract's rows have to
 * agree. Sums are rounded at each addition, after any conversion. No state is kept between calls.
 */
#include "yearend/leasing/EngagementsCreditBail.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"
#include "yearend/leasing/OutilsCreditBail.h"

namespace kel {

using creditbail::Arrondi;
using creditbail::BaseRevision;

namespace {

// One row of the annex table with its code in both charts. A dossier uses one of the two codes,
// chosen by PlanAgricole, while the label is common to both.
struct TCodeExtra {
  const char* General;
  const char* Agricole;
  const char* Libelle;
};

// The position of a row carries its meaning: four groups of nine, in the order of Groupe's
// results. Row 20, for example, is group 2, offset 2, the exercise's rents for "Matériel et
// outillages". Moving a row without changing GenererExtraComptables would file amounts under
// another code.
constexpr TCodeExtra CodesTabExtra[36] = {
    {"SCB011", "SB26011", "Terrains. Valeur d'origine"},
    {"SCB041", "SB26021", "Terrains. Cumul des exercices antérieurs"},
    {"SCB051", "SB26031", "Terrains. Redevances de l'exercice"},
    {"SCB061", "SB26041", "Terrains. Redevances restant à payer à 1 an au plus"},
    {"SCB071", "SB26051", "Terrains. Redevances restant à payer entre 1 et 5 ans"},
    {"SCB081", "SB26061", "Terrains. Redevances restant à payer à plus de 5 ans"},
    {"SCB091", "SB26071", "Terrains. Valeur résiduelle à 1 an au plus"},
    {"SCB101", "SB26081", "Terrains. Valeur résiduelle entre 1 et 5 ans"},
    {"SCB111", "SB26091", "Terrains. Valeur résiduelle à plus de 5 ans"},
    {"SCB012", "SB26012", "Constructions. Valeur d'origine"},
    {"SCB042", "SB26022", "Constructions. Cumul des exercices antérieurs"},
    {"SCB052", "SB26032", "Constructions. Redevances de l'exercice"},
    {"SCB062", "SB26042", "Constructions. Redevances restant à payer à 1 an au plus"},
    {"SCB072", "SB26052", "Constructions. Redevances restant à payer entre 1 et 5 ans"},
    {"SCB082", "SB26062", "Constructions. Redevances restant à payer à plus de 5 ans"},
    {"SCB092", "SB26072", "Constructions. Valeur résiduelle à 1 an au plus"},
    {"SCB102", "SB26082", "Constructions. Valeur résiduelle entre 1 et 5 ans"},
    {"SCB112", "SB26092", "Constructions. Valeur résiduelle à plus de 5 ans"},
    {"SCB013", "SB26013", "Matériel et outillages. Valeur d'origine"},
    {"SCB043", "SB26023", "Matériel et outillages. Cumul des exercices antérieurs"},
    {"SCB053", "SB26033", "Matériel et outillages. Redevances de l'exercice"},
    {"SCB063", "SB26043", "Matériels et outillages. Redevances restant à payer à 1 an au plus"},
    {"SCB073", "SB26053", "Matériels et outillages. Redevances restant à payer entre 1 et 5 ans"},
    {"SCB083", "SB26063", "Matériels et outillages. Redevances restant à payer à plus de 5 ans"},
    {"SCB093", "SB26073", "Matériels et outillages. Valeur résiduelle à 1 an au plus"},
    {"SCB103", "SB26083", "Matériels et outillages. Valeur résiduelle entre 1 et 5 ans"},
    {"SCB113", "SB26093", "Matériels et outillages. Valeur résiduelle à plus de 5ans"},
    {"SCB014", "SB26014", "Autres. Valeur d'origine"},
    {"SCB044", "SB26024", "Autres. Cumul des exercices antérieurs"},
    {"SCB054", "SB26034", "Autres. Redevances de l'exercice"},
    {"SCB064", "SB26044", "Autres.  Redevances restant à payer à 1 an au plus"},
    {"SCB074", "SB26054", "Autres. Redevances restant à payer entre 1 et 5 ans"},
    {"SCB084", "SB26064", "Autres. Redevances restant à payer à plus de 5 ans"},
    {"SCB094", "SB26074", "Autres. Valeur résiduelle à 1 an au plus"},
    {"SCB104", "SB26084", "Autres. Valeur résiduelle entre 1 et 5 ans"},
    {"SCB114", "SB26094", "Autres. Valeur résiduelle à plus de 5 ans"},
};

bool PlanAgricole() { return PlanReferenceDossier() == "AGR"; }

// Condition is pasted straight after the first test, so it is either empty or starts with " AND".
// The text brings its own WHERE and ORDER BY, hence nothing may be appended to it by a caller.
std::string Filtre(const char* Condition, TTypeFinancement Type) {
  return Format("WHERE (CB_COCHER = TRUE)%s AND (CB_TYPE_FINANCEMENT = %d) ORDER BY CB_CODE ", Condition,
                static_cast<int>(Type));
}

// The contract, its schedule loaded.
void Charger(TCreditBail& Contrat, const std::string& Code) {
  // The loops reuse a single contract object, so both steps have to run for a row before its
  // amounts are read.
  Contrat.SetNumeroCreditBail(Code);
  Contrat.Echeancier().ChargerTout();
}

// The amount in the dossier's currency.
Currency EnMonnaieDossier(const TCreditBail& Contrat, Currency Montant) {
  // The conversion call receives the target currency and the amount, not the contract's currency.
  // The equality test keeps an amount already in the dossier's currency from being converted.
  return Contrat.Cb_Monnaie == MonnaieDossier() ? Montant : ConvertirMontantMonnaie(MonnaieDossier(), Montant);
}

// The group of the first asset's kind: 0 "Terrains", 1 "Constructions", 2 "Matériel et outillages", 3 "Autres".
int32_t Groupe(TTypeImmoCreditBail Type) {
  switch (Type) {
    case tibcTerrains: return 0;
    case tibcConstructions: return 1;
    case ticbMateriel: return 2;
    default: return 3;
  }
}

// An empty result covers two cases, an account that is absent and one whose CPT_ASSIMILE is blank.
// The caller treats both as "kind unknown".
std::string CompteAssimile(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_ASSIMILE FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte));
  return q->Eof() ? std::string() : Trim(q->FieldByName("CPT_ASSIMILE").AsString());
}

// Writes five values whose codes are the prefix followed by 0 to 4, such as S315L2C0 to S315L2C4
// for crédit-bail, and appends them to Codes so that the caller's list follows the writing order.
void EcrireDettesGaranties(TGenererEcritureAssistant& Gen, TTypeFinancement Type, std::vector<std::string>& Codes) {
  const bool locFi = Type == tfLocationFinanciere;
  const TDettesGaranties d = CalculerDettesGarantiesCreditBail(Type);
  const std::string prefixe = locFi ? "S315L3C" : "S315L2C";
  const std::string libelle = locFi ? "Locations Financières. Dettes garanties. Montant " : "Crédits-bails. Dettes garanties. Montant ";
  // The first three entries carry a text with a zero amount, the last two an amount with its
  // label. The index in this array becomes the last digit of the code.
  const std::pair<Currency, std::string> valeurs[5] = {{Currency(), d.Titre},
                                                       {Currency(), d.Libelle1},
                                                       {Currency(), d.Libelle2},
                                                       {d.MontantDebut, libelle + "début"},
                                                       {d.MontantRevision, libelle + "au " + DateToStr(DateRevision())}};
  for (int32_t i = 0; i < 5; ++i) {
    const std::string code = prefixe + std::to_string(i);
    Gen._AjouterExtraComptable(code, 0, valeurs[i].first, valeurs[i].second);
    Codes.push_back(code);
  }
}

}  // namespace

// Fills the table by index from CodesTabExtra, so it also resets a table that was already used.
// The code column is chosen once for the whole table, which keeps the two charts from being mixed.
void InitialiserTabExtra(TTabExtra& TotalTabExtra) {
  const bool agricole = PlanAgricole();
  for (size_t i = 0; i < TotalTabExtra.size(); ++i)
    TotalTabExtra[i] = TExtraComptable{agricole ? CodesTabExtra[i].Agricole : CodesTabExtra[i].General, Currency(),
                                       CodesTabExtra[i].Libelle};
}

// Converts in place without testing the present currency; the caller has to know that the amounts
// are not already in Monnaie.
void ConvertirTabExtra(TTabExtra& TabExtra, char Monnaie) {
  for (TExtraComptable& e : TabExtra) e.Montant = ConvertirMontantMonnaie(Monnaie, e.Montant);
}

// Rows are paired by index, not by code, so both tables must come from the same initialisation.
// Total's codes and labels are left as they are.
void CumulerTabExtra(const TTabExtra& TabExtra, TTabExtra& Total) {
  for (size_t i = 0; i < Total.size(); ++i) Total[i].Montant = Arrondi(Total[i].Montant + TabExtra[i].Montant);
}

// Recomputes the commitment from the contracts themselves and does not depend on the movable and
// real-estate split made in GenererExtraComptables.
Currency CalculerEngagementsCreditBail(TTypeFinancement TypeFinancement) {
  Currency total;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseRevision, "SELECT CB_CODE, CB_DATE_RACHAT FROM CREDIT_BAIL " + Filtre("", TypeFinancement));
  TCreditBail contrat;
  for (; !q->Eof(); q->Next()) {
    // The null test comes first, so a contract without a purchase-option date is skipped before
    // its date is read. A date equal to the revision date is kept: for a revision on 31 December,
    // 31 December counts and 30 December does not.
    if (q->FieldByName("CB_DATE_RACHAT").IsNull() || q->FieldByName("CB_DATE_RACHAT").AsDateTime() < DateRevision())
      continue;
    Charger(contrat, q->FieldByName("CB_CODE").AsString());
    total = Arrondi(total + EnMonnaieDossier(contrat, contrat.Engagement()));
  }
  return total;
}

// The purchase-option date plays no part here, unlike in CalculerEngagementsCreditBail: a ticked
// contract with a security counts even when that date has passed. With no such contract, both
// amounts stay at zero and the title is still set.
TDettesGaranties CalculerDettesGarantiesCreditBail(TTypeFinancement TypeFinancement) {
  TDettesGaranties d;
  d.Titre = TypeFinancement == tfLocationFinanciere ? "Locations financières" : "Crédits-bails";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT CB_CODE FROM CREDIT_BAIL " + Filtre(" AND (CB_SURETE = TRUE)", TypeFinancement));
  TCreditBail contrat;
  for (; !q->Eof(); q->Next()) {
    Charger(contrat, q->FieldByName("CB_CODE").AsString());
    // The two assets are added and rounded in the contract's currency first, then converted once,
    // so a two-asset contract undergoes one conversion instead of two.
    d.MontantDebut =
        Arrondi(d.MontantDebut + EnMonnaieDossier(contrat, Arrondi(contrat.Cb_Mt_Org + contrat.DeuxBiens.Cbbd_Mt_Org_2)));
    d.MontantRevision = Arrondi(d.MontantRevision + EnMonnaieDossier(contrat, contrat.RedevanceAPayerFinN()));
  }
  return d;
}

std::vector<std::string> ContratsEngagementsEnCours(TTypeFinancement TypeFinancement) {
  std::vector<std::string> contrats;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseRevision, "SELECT CB_CODE, CB_DATE_RACHAT FROM CREDIT_BAIL " + Filtre("", TypeFinancement));
  for (; !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CB_CODE").AsString();
    // The schedule test stands last, so it runs just for contracts that passed the date tests. The
    // result follows CB_CODE order, inherited from Filtre.
    if (!q->FieldByName("CB_DATE_RACHAT").IsNull() && q->FieldByName("CB_DATE_RACHAT").AsDateTime() >= DateRevision() &&
        EcheancierExiste(code))
      contrats.push_back(code);
  }
  return contrats;
}

// Works in two phases: one pass over the contracts accumulates the table and the three totals,
// then the values are written. Nothing reaches the generator until the pass is complete. Attente
// may be null, in which case progress is not shown.
std::vector<std::string> GenererExtraComptables(TGenererEcritureAssistant& Gen, TAttente* Attente) {
  TTabExtra total;
  InitialiserTabExtra(total);
  Currency coutMobilier, mobilier, immobilier;
  const std::vector<std::string> enCours = ContratsEngagementsEnCours(tfCreditBail);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseRevision, "SELECT CB_CODE, CPT_CODE FROM CREDIT_BAIL " + Filtre("", tfCreditBail));
  TCreditBail contrat;
  int32_t position = 0;
  for (; !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CB_CODE").AsString();
    if (Attente != nullptr) {
      // A contract takes 37 steps of the bar, one here and 36 in the row loop below, so two
      // contracts end at position 74. A maximum set by the caller has to allow for this.
      Attente->SetPosition(++position);
      Attente->SetTexte(Format("Traitement des extra-comptables. %s", code));
    }
    Charger(contrat, code);
    TTabExtra tab;
    // The contract's own table starts at zero with the codes already chosen in total. Only nine of
    // its rows are filled below; the other 27 add nothing.
    for (size_t i = 0; i < tab.size(); ++i) tab[i] = TExtraComptable{total[i].Code, Currency(), total[i].Libelle};
    // Index of the first row of the contract's group: "Constructions" is group 1, so its rows run
    // from 9 to 17.
    const size_t g = static_cast<size_t>(Groupe(contrat.TypeImmoPremierBien())) * 9;
    // Both assets of a two-asset contract count in the first asset's group.
    tab[g].Montant = Arrondi(contrat.Cb_Mt_Org + contrat.DeuxBiens.Cbbd_Mt_Org_2);
    tab[g + 1].Montant = contrat.RedevanceExerciceAnterieur();
    tab[g + 2].Montant = contrat.RedevancePayerDansN();
    tab[g + 3].Montant = contrat.RedevanceAPayer1AnAuPlus();
    tab[g + 4].Montant = contrat.RedevanceAPayer1A5AnsAuPlus();
    tab[g + 5].Montant = contrat.RedevanceAPayerPlusDe5Ans();
    // The three residual values are filled through the arguments, which must stay in the order of
    // maturity used by the table.
    contrat.ValeurResiduelle(tab[g + 6].Montant, tab[g + 7].Montant, tab[g + 8].Montant);
    Currency engagement = contrat.Engagement();
    // The table and the commitment were both read in the contract's currency, so they are
    // converted together, before either enters a total.
    if (contrat.Cb_Monnaie != MonnaieDossier()) {
      engagement = ConvertirMontantMonnaie(MonnaieDossier(), engagement);
      ConvertirTabExtra(tab, MonnaieDossier());
    }
    // This accumulation takes in each ticked contract, including those whose purchase-option date
    // has passed. The date filter comes after it and bears on the movable and real-estate totals
    // alone.
    for (size_t i = 0; i < total.size(); ++i) {
      if (Attente != nullptr) {
        Attente->SetPosition(++position);
        Attente->SetTexte(Format("Traitement des extra-comptables. %s", total[i].Code));
      }
      total[i].Montant = Arrondi(total[i].Montant + tab[i].Montant);
    }
    if (std::find(enCours.begin(), enCours.end(), code) == enCours.end()) continue;
    TTypeCreditBail type = contrat.TypeCreditBail();
    // Without a type on the contract, the account decides: one assimilated to 6122 is movable,
    // another non-empty value is real estate, and with no assimilated account the contract enters
    // neither total.
    if (type == tcbAucun) {
      const std::string assimile = CompteAssimile(contrat.Cpt_Code);
      if (assimile.empty()) continue;
      type = assimile == "6122" ? tcbMobilier : tcbImmobilier;
    }
    if (type == tcbMobilier) {
      // Reads the cost from the contract's table after its conversion, so it is in the dossier's
      // currency like the commitment. No cost total is kept for real estate.
      coutMobilier = Arrondi(coutMobilier + tab[g].Montant);
      mobilier = Arrondi(mobilier + engagement);
    } else {
      immobilier = Arrondi(immobilier + engagement);
    }
  }
  q.reset();

  std::vector<std::string> codes;
  // Writing and recording go through one place, so the returned codes match what the generator
  // received.
  const auto ecrire = [&](const std::string& Code, Currency Montant, const std::string& Libelle) {
    Gen._AjouterExtraComptable(Code, 0, Montant, Libelle);
    codes.push_back(Code);
  };
  // The "AGR" chart has no value for the cost of the movable assets; coutMobilier is written for
  // the other charts alone.
  if (PlanAgricole()) {
    ecrire("SZA", mobilier, "Engagement de crédit-bail mobilier");
    ecrire("SZB", immobilier, "Engagement de crédit-bail immobilier");
  } else {
    ecrire("SJ7", coutMobilier, "Prix de revient des biens pris en crédit-bail");
    ecrire("SYQ", mobilier, "Engagement de crédit-bail mobilier");
    ecrire("SYR", immobilier, "Engagement de crédit-bail immobilier");
  }
  // This total can differ from the sum of the movable and real-estate ones, since a contract whose
  // kind stays unknown is counted here and left out there.
  ecrire("SA060831", CalculerEngagementsCreditBail(tfCreditBail), "Engagements de crédit-bail");
  EcrireDettesGaranties(Gen, tfCreditBail, codes);
  for (const TExtraComptable& e : total) ecrire(e.Code, e.Montant, e.Libelle);
  return codes;
}

// Gives six codes: the commitment, then the five guaranteed-debt values. The annex table and the
// movable and real-estate split are not produced for this financing type.
std::vector<std::string> GenererExtraComptablesLocFi(TGenererEcritureAssistant& Gen) {
  std::vector<std::string> codes{"SA060832"};
  Gen._AjouterExtraComptable("SA060832", 0, CalculerEngagementsCreditBail(tfLocationFinanciere),
                             "Engagements de locations financières");
  EcrireDettesGaranties(Gen, tfLocationFinanciere, codes);
  return codes;
}

}  // namespace kel
