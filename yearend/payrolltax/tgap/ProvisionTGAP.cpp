// The pollution tax's provision and its entry (see ProvisionTGAP.h).
#include "yearend/payrolltax/tgap/ProvisionTGAP.h"

#include <cstdlib>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

// Works out which calendar years the revision period covers, loads or creates a provision row for
// each, and turns the non-zero provisions into an accrued-charge entry. GenererEcritureTGAPAuto
// runs the chain: load the lines, read the accounts, check both, then fill the entry assistant
// only when the check returns no message. The lines are plain copies, so a change to them reaches
// the database only through EnregistrerProvisionsTGAP, which relies on the rows
// ChargerProvisionsTGAP inserts. Accounts and roots are all looked up with the same filter on the
// dossier's chart.
int32_t AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

// Builds a SQL literal with a point and four decimals from the integer count of ten-thousandths,
// without passing through a double: -583.25 is held as -5832500 and gives "-583.2500".
std::string MontantSQLProvision(Currency Valeur) {
  const int64_t brut = Valeur.Brut();
  // Negating in unsigned arithmetic stays defined for the smallest int64_t, where -brut would
  // overflow.
  const uint64_t absolu = brut < 0 ? 0 - static_cast<uint64_t>(brut) : static_cast<uint64_t>(brut);
  // The sign is printed apart because the integer part loses it below one unit: -0.05 is -500,
  // split into 0 and 0500. Without the padding to four digits it would read as -0.500.
  return Format("%s%s.%s", brut < 0 ? "-" : "", std::to_string(absolu / 10000), Format("%.4d", static_cast<int>(absolu % 10000)));
}

// "7", " 7 ": 7; an empty or unreadable text: 0.
int32_t MoisTexte(const std::string& Texte) {
  const std::string t = Trim(Texte);
  char* fin = nullptr;
  const long v = std::strtol(t.c_str(), &fin, 10);
  // The text counts only if strtol consumed all of it: "7,5" stops at the comma and gives 0, not
  // 7.
  return t.empty() || *fin != '\0' ? 0 : static_cast<int32_t>(v);
}

}  // namespace

Currency CalculerProvisionProrataTGAP(Currency Total, int32_t NbMois) {
  return Currency::DepuisEntier(KELFormater::Arrondi(Total.EnDouble() * NbMois / 12.0));
}

std::vector<int32_t> AnneesProvisionTGAP() {
  const int32_t r = AnneeDe(DateRevision());
  // An exercise from October 2023 to September 2024 revised on its last day starts in 2023 while r
  // is 2024, so the lines are 2023 and 2024.
  const int32_t premiere = AnneeDe(RevisionApresFinExercice() ? DebutExerciceNPlus(1) : DebutExercice());
  std::vector<int32_t> annees{premiere};
  if (premiere != r) {
    annees.push_back(premiere + 1);
    if (r - premiere == 2) annees.push_back(premiere + 2);
  }
  return annees;
}

// Loading also writes: a year met for the first time gets its row here, even if the caller only
// wanted to read.
std::vector<TLigneProvisionTGAP> ChargerProvisionsTGAP() {
  std::vector<TLigneProvisionTGAP> lignes;
  for (int32_t annee : AnneesProvisionTGAP()) {
    TLigneProvisionTGAP l;
    l.Annee = annee;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT TGAP_PROV_TOTAL, TGAP_PROV_NB_MOIS, TGAP_PROV_PRORAT FROM TGAP_PROVISION WHERE TGAP_PROV_CODE = %d", annee));
    if (q->Eof()) {
      // Only the year is inserted; the line returned keeps the defaults of TLigneProvisionTGAP,
      // which match what null columns give on a later load.
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO TGAP_PROVISION (TGAP_PROV_CODE) VALUES (%d)", annee));
    } else {
      const TField& total = q->FieldByName("TGAP_PROV_TOTAL");
      const TField& mois = q->FieldByName("TGAP_PROV_NB_MOIS");
      const TField& prorata = q->FieldByName("TGAP_PROV_PRORAT");
      l.Total = total.IsNull() ? Currency() : Currency::DepuisDouble(total.AsFloat());
      // Null means never entered, hence a full year, whereas an unreadable text gives 0 months and
      // so a prorated amount of 0.
      l.NbMois = mois.IsNull() ? 12 : MoisTexte(mois.AsString());
      // The provision saved is what the window showed and what is booked, even typed over the prorated amount.
      l.Prorata = prorata.IsNull() ? CalculerProvisionProrataTGAP(l.Total, l.NbMois) : Currency::DepuisDouble(prorata.AsFloat());
    }
    lignes.push_back(l);
  }
  return lignes;
}

void EnregistrerProvisionsTGAP(const std::vector<TLigneProvisionTGAP>& Lignes) {
  // An UPDATE on a year without a row changes nothing and raises no error here. Prorata is written
  // even when 0, so the next load takes it as stored instead of computing it again.
  for (const TLigneProvisionTGAP& l : Lignes)
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE TGAP_PROVISION SET TGAP_PROV_TOTAL = %s, TGAP_PROV_NB_MOIS = %d, TGAP_PROV_PRORAT = %s "
                                                "WHERE TGAP_PROV_CODE = %d",
                                                MontantSQLProvision(l.Total), l.NbMois, MontantSQLProvision(l.Prorata), l.Annee));
}

TComptesTGAP LireComptesTGAP() {
  const TFiltreCabinet plan{"TGAP_UTIL_NPC", DossierSousNPC(), true};
  // The values follow the member order of TComptesTGAP, Charge then APayer; swapping them would
  // reverse the debit and credit accounts.
  return {LireValeurDossierCompte("TGAP_PARAM", "TGAP_PARAM_CHARGE", nullptr, plan),
          LireValeurDossierCompte("TGAP_PARAM", "TGAP_PARAM_APAYER", nullptr, plan)};
}

std::string RacinesCabinetTGAP(bool APayer) {
  return LireValeurCabinetTexte("TGAP_PARAM", APayer ? "TGAP_RAC_APAYER" : "TGAP_RAC_CHARGE", nullptr, {"TGAP_UTIL_NPC", DossierSousNPC(), true});
}

std::string RacinesDossierTGAP(bool APayer) {
  return LireValeurDossierTexte("TGAP_PARAM", APayer ? "TGAP_RAC_APAYER" : "TGAP_RAC_CHARGE", nullptr, {"TGAP_UTIL_NPC", DossierSousNPC(), true});
}

void EnregistrerRacinesTGAP(bool APayer, const std::string& Racines) {
  EcrireValeurDossierTexte("TGAP_PARAM", APayer ? "TGAP_RAC_APAYER" : "TGAP_RAC_CHARGE", Racines, {"TGAP_UTIL_NPC", DossierSousNPC(), true});
}

std::string VerificationEcritureTGAP(const TComptesTGAP& Comptes, const std::vector<TLigneProvisionTGAP>& Lignes) {
  std::string message;
  if (Comptes.Charge.empty()) message = "Le compte de charge n'est pas renseigné !";
  if (Comptes.APayer.empty()) message = "Le compte de charge à payer n'est pas renseigné !";
  bool aucune = true;
  // Each provision is compared by itself, not their sum, so 100 and -100 still make an entry. An
  // empty list leaves aucune true and is refused.
  for (const TLigneProvisionTGAP& l : Lignes) aucune = aucune && l.Prorata == Currency();
  if (aucune) message = "Il n'y a pas d'écriture à générer !";
  return message;
}

// Does no checking of its own: VerificationEcritureTGAP has to have returned "" first, or empty
// accounts would go into the lines.
void PreparerEcritureTGAP(TGenererEcritureAssistant& Gen, const TComptesTGAP& Comptes, const std::vector<TLigneProvisionTGAP>& Lignes) {
  int an = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), an, mois, jour);
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), true, ReferenceEcrTGAP);
  for (const TLigneProvisionTGAP& l : Lignes) {
    if (l.Prorata == Currency()) continue;
    const std::string libelle = "TGAP " + std::to_string(l.Annee) + " à payer ";
    // Debit and credit carry the same amount, so each year balances alone and skipping a year at 0
    // cannot unbalance the entry.
    Gen.AjouterLigne(jour, "", libelle, l.Prorata, Currency(), Comptes.Charge, "", 0, "", "", -1);
    Gen.AjouterLigne(jour, "", libelle, Currency(), l.Prorata, Comptes.APayer, taoChargeAPayer, coTGAP, l.Prorata, false, 0, 0, "", 0, "",
                     false, "");
  }
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceEcrTGAP, true);
  Gen.SousTitre = "TGAP à payer";
  Gen.SetFctCode("RTAP");
  Gen.SetCodeORI(coTGAP);
  Gen.SetTitreRapprochement("Rapprochement TGAP");
}

std::unique_ptr<TORIGenRetour> GenererEcritureTGAPAuto(bool SaisieAnaAuto) {
  const std::vector<TLigneProvisionTGAP> lignes = ChargerProvisionsTGAP();
  const TComptesTGAP comptes = LireComptesTGAP();
  const std::string message = VerificationEcritureTGAP(comptes, lignes);
  TGenererEcritureAssistant gen;
  // On a refusal gen stays unprepared, and the message goes to GenererAutoOuMessage in place of an
  // entry.
  if (message.empty()) PreparerEcritureTGAP(gen, comptes, lignes);
  return gen.GenererAutoOuMessage(message.empty(), SaisieAnaAuto, message);
}

}  // namespace kel
