/*
 * Turns the repayment schedules of the ticked loans into accounting entries: monthly instalments,
 * accrued or prepaid charges at the revision date, and off-ledger amounts. TGenerationEmprunt
 * steers the run. Demarrer checks accounts and loans, then Preparer hooks the generating methods
 * to the waits of the shared Choix, and those methods write through the shared Gen. Entries are
 * found again by their reference, so the codes of earlier ones are collected before new ones are
 * generated, and SupprimerEcrituresRemplacees deletes them in a separate step. The dossier's
 * accounts must be loaded by Demarrer before anything is generated.
 */
#include "yearend/loans/GenerationEmprunt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "accounting/Analytique.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/FormIntErreurs.h"
#include "entries/engine/SuppressionEcriture.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/EcrituresDossier.h"
#include "ui/TAttente.h"
#include "yearend/loans/AgregatsEmprunt.h"
#include "yearend/loans/ChoixEcriture.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/loans/OutilsEmprunt.h"

namespace kel {

namespace {

using emprunt::Arrondi;
using emprunt::BaseRevision;

// At least two characters, the first a digit, "C" or "F".
bool EstCodeCompte(const std::string& Code) {
  // "512" and "F0123" pass; "5", "c12" and an empty code do not. The test is case sensitive.
  return Code.size() >= 2 && ((Code[0] >= '0' && Code[0] <= '9') || Code[0] == 'C' || Code[0] == 'F');
}

// The shape is tested first, so the reference plan is not asked about an empty or malformed code.
bool CompteCorrect(const std::string& Code) { return EstCodeCompte(Code) && CompteDansPlanReference(Code, false); }

// Adds one line and, when analytics are managed and the account is analytic, its split for the
// same amounts. The split follows its line at once, so callers need not pair the two calls
// themselves. E serves only for its sections and its CrCode; the amounts come from the parameters.
void Ligne(TGenererEcritureAssistant& Gen, int32_t Jour, const std::string& Libelle, Currency Debit, Currency Credit,
           const std::string& Compte, const TEcheanceEmprunt& E) {
  Gen.AjouterLigne(Jour, "", Libelle, Debit, Credit, Compte, "", 0, "", "", -1);
  if (Gen.GererAnalytique() && CompteAnalytique(Compte))
    Gen.AjouterAnalytique(E.SecN1, E.SecN2, E.SecN3, Debit, Credit, E.CrCode);
}

// Same split as in Ligne, for callers that add the line themselves. Sections holds the three
// sections in order, then the CR_CODE in the last place.
void Analytique(TGenererEcritureAssistant& Gen, const std::string& Compte, Currency Debit, Currency Credit,
                const std::string (&Sections)[4]) {
  if (Gen.GererAnalytique() && CompteAnalytique(Compte))
    Gen.AjouterAnalytique(Sections[0], Sections[1], Sections[2], Debit, Credit, Sections[3]);
}

}  // namespace

// March 2024 gives "ORI_REMP_03_2024". The reference is per month, not per day or per loan: all
// the instalment entries of a month share it, so looking up or deleting by reference takes the
// whole month.
std::string ReferenceEcheancesEmprunt(int32_t Mois, int32_t Annee) { return Format("ORI_REMP_%.2d_%d", Mois, Annee); }

// Returns one text per rejected account, with its label and the value in quotes, and an empty list
// when all are accepted. Unlike the accounts set on a loan, an empty account is an error here,
// because EstCodeCompte refuses it.
std::vector<std::string> ControlerParametrageComptes(const TParamCompte& P) {
  const std::pair<const char*, const std::string*> comptes[] = {
      {"Emprunts auprès des établissements de crédit", &P.Epc_Emp_Etab_Credit},
      {"Emprunts auprès des établissements autre que établissements de crédit", &P.Epc_Emp_Etab_Autre},
      {"Emprunts échus", &P.Epc_Emp_Echus},
      {"Charges d'intérêts des emprunts et dettes assimilées", &P.Epc_Int_Charge},
      {"Intérêts courus non échus sur emprunt auprès des établissement de crédit", &P.Epc_Int_Etab_Credit},
      {"Intérêts courus non échus sur emprunt auprès des établissements autre que établissement de crédit",
       &P.Epc_Int_Etab_Autre},
      {"Primes d'assurances", &P.Epc_Assur_Prime},
      {"Assurances courues non échues sur établissements de crédit", &P.Epc_Assur_Etab_Credit},
      {"Assurances courues non échues sur établissements autre que établissement de crédit", &P.Epc_Assur_Etab_Autre},
      {"Frais de dossier", &P.Epc_Frais_Dossier},
      {"Charges constatées d'avance", &P.Epc_CCA},
      {"Commissions (sur échéances)", &P.Epc_Com},
      {"Commissions non courues sur établissements de crédit", &P.Epc_Com_Etab_Credit},
      {"Commissions non courues sur établissements autre que établissement de crédit", &P.Epc_Com_Etab_Autre},
  };
  std::vector<std::string> erreurs;
  for (const auto& [libelle, valeur] : comptes)
    if (!CompteCorrect(*valeur)) erreurs.push_back(Format("%s (\"%s\")", libelle, *valeur));
  return erreurs;
}

// Adds the lines of one instalment to the entry already opened on Gen: a debit per component, a
// debit for the capital, and one credit for the whole instalment. An instalment of 1000 with 150
// of interest and 20 of insurance gives debits of 150, 20 and 830 against a credit of 1000.
void AjouterLignesEcheance(TGenererEcritureAssistant& Gen, const TParamCompte& Comptes,
                           const std::string& CompteEmprunt, int32_t Jour, const TEcheanceEmprunt& Source) {
  // A working copy, since the amounts may be converted below and the caller's instalment is const.
  TEcheanceEmprunt e = Source;
  const char dossier = MonnaieDossier();
  // Converted before the capital is worked out, so that the capital is the difference of the
  // converted amounts and absorbs their rounding. Converting it on its own could leave the entry a
  // cent out of balance.
  if (e.Monnaie != dossier)
    for (Currency* m : {&e.Echeance, &e.Interets, &e.Assurance, &e.Frais, &e.Commission})
      *m = ConvertirMontantMonnaie(dossier, *m);
  const Currency capital = Arrondi(e.Echeance - e.Interets - e.Assurance - e.Frais - e.Commission);
  // A payment that does not carry every component (an insurance paid apart): the components that make the
  // difference are left out; when none alone does, every one that is not the whole instalment. A payment made
  // of its components alone (no capital) keeps them all.
  bool sansInterets = false, sansAssurance = false, sansCommission = false, sansFrais = false;
  if (capital < Currency()) {
    // The excess of the components over the payment. With interest 80, insurance 30 and a payment
    // of 30, the capital is -80 and the excess 80: the interest matches it and is left out, and
    // the insurance of 30 balances the credit of 30.
    const Currency s = Currency() - capital;
    if (e.Interets == s || e.Assurance == s || e.Commission == s || e.Frais == s) {
      sansInterets = e.Interets == s;
      sansAssurance = e.Assurance == s;
      sansCommission = e.Commission == s;
      sansFrais = e.Frais == s;
    } else {
      // With a commission of 5 added to that example the excess is 85, which no component equals.
      // Interest and commission differ from the payment of 30 and go; the insurance equals it and
      // stays.
      sansInterets = e.Interets != e.Echeance;
      sansAssurance = e.Assurance != e.Echeance;
      sansCommission = e.Commission != e.Echeance;
      sansFrais = e.Frais != e.Echeance;
    }
  }
  const Currency zero;
  if (e.Frais != zero && !sansFrais)
    Ligne(Gen, Jour, "Frais de dossier " + e.Numero, e.Frais, zero, Comptes.Epc_Frais_Dossier, e);
  if (e.Interets != zero && !sansInterets)
    Ligne(Gen, Jour, "Intérêts des emprunts " + e.Numero, e.Interets, zero, Comptes.Epc_Int_Charge, e);
  if (e.Assurance != zero && !sansAssurance)
    Ligne(Gen, Jour, "Assurances des emprunts " + e.Numero, e.Assurance, zero, Comptes.Epc_Assur_Prime, e);
  if (e.Commission != zero && !sansCommission)
    Ligne(Gen, Jour, "Commissions des emprunts " + e.Numero, e.Commission, zero, Comptes.Epc_Com, e);
  // A negative capital has been dealt with by the exclusions above, and a zero one needs no line.
  if (capital > zero) Ligne(Gen, Jour, "Emprunts échus - Capital " + e.Numero, capital, zero, CompteEmprunt, e);
  // The credit goes to the loan's own account or to the matured loans account, depending on
  // Epc_Util_Cpt_Emp. It always carries the full instalment, whatever components were left out.
  if (e.Echeance != zero)
    Ligne(Gen, Jour, "Emprunts échus - Echéance " + e.Numero, zero, e.Echeance,
          Comptes.Epc_Util_Cpt_Emp ? CompteEmprunt : Comptes.Epc_Emp_Echus, e);
}

// Generates the instalments of the ticked loans for one month, with one entry per day that has
// any, and returns the number of entries opened; 0 when the month has none. Instalments on the 5th
// for two loans and on the 20th for one give 2 entries.
int32_t GenererEcheancesMois(TGenererEcritureAssistant& Gen, const TParamCompte& ParamDossier, int32_t Annee,
                             int32_t Mois, const std::string& Journal, TDateTime FinPeriode) {
  const KELValSQL& v = KELValSQLJet::Instance();
  // The month's bounds are combined in the query with the start of the exercise and FinPeriode. A
  // month that straddles either limit is therefore taken only in part.
  const TDateTime debutMois = EncodeDate(Annee, Mois, 1);
  const TDateTime finMois = EncodeDate(Annee, Mois, KELDateHeure::NbJoursMois(Mois, Annee));
  // The order by date is what the grouping by day below rests on; in another order the same day
  // could open several entries. Zero instalments are left out.
  const std::string sql =
      "SELECT EMPRUNT.EMP_NUMERO, EMP_QUAL_PRET, CPT_CODE, EMP_CPT_CCA, EMP_CPT_COM, EMP_CPT_FRAIS_DOSSIER, "
      "EMP_CPT_ASSUR_PRIME, EMP_CPT_INT_CHARGE, EMP_MONNAIE, EMP_MT_FRAIS, EMP_FRAIS_PREM_ECHEANCE, SEC_N1, SEC_N2, "
      "SEC_N3, CR_CODE, AM_NUMERO, AM_DATE, AM_MT_ECHEANCE, AM_MT_INT, AM_MT_ASSUR, AM_MT_COM FROM EMPRUNT INNER JOIN "
      "AMORTISSEMENT ON EMPRUNT.EMP_NUMERO = AMORTISSEMENT.EMP_NUMERO WHERE EMP_COCHER = TRUE AND AM_DATE >= " +
      v.LaDate(debutMois) + " AND AM_DATE <= " + v.LaDate(finMois) + " AND AM_DATE >= " + v.LaDate(DebutExercice()) +
      " AND AM_DATE <= " + v.LaDate(FinPeriode) + " AND AM_MT_ECHEANCE <> 0 ORDER BY AM_DATE, EMPRUNT.EMP_NUMERO";
  int32_t ecritures = 0, jourPrecedent = 0;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevision, sql); !q->Eof(); q->Next()) {
    const auto texte = [&q](const char* Champ) { return q->FieldByName(Champ).AsString(); };
    // Declared inside the loop, so that no account of the previous loan is carried over to this
    // one.
    TParamCompte comptes;
    AppliquerComptesEmprunt(static_cast<TQualitePreteur>(emprunt::Entier(q->FieldByName("EMP_QUAL_PRET"))),
                            texte("CPT_CODE"), texte("EMP_CPT_CCA"), texte("EMP_CPT_COM"),
                            texte("EMP_CPT_FRAIS_DOSSIER"), texte("EMP_CPT_ASSUR_PRIME"), texte("EMP_CPT_INT_CHARGE"),
                            ParamDossier, comptes);
    int a = 0, m = 0, jour = 0;
    DecodeDate(q->FieldByName("AM_DATE").AsDateTime(), a, m, jour);
    // Comparing the day alone is enough because the query stays within one month. The test on the
    // counter opens the first entry.
    if (ecritures == 0 || jour != jourPrecedent) {
      Gen.InitEcriture(Annee, Mois, MonnaieDossier(), Journal, false, ReferenceEcheancesEmprunt(Mois, Annee));
      ++ecritures;
    }
    jourPrecedent = jour;
    TEcheanceEmprunt e;
    e.Numero = texte("EMP_NUMERO");
    const std::string monnaie = texte("EMP_MONNAIE");
    // A loan without a currency is taken to be in the dossier's, which also spares it the
    // conversion in AjouterLignesEcheance.
    e.Monnaie = monnaie.empty() ? MonnaieDossier() : monnaie[0];
    e.Echeance = q->FieldByName("AM_MT_ECHEANCE").AsCurrency();
    e.Interets = q->FieldByName("AM_MT_INT").AsCurrency();
    e.Assurance = q->FieldByName("AM_MT_ASSUR").AsCurrency();
    e.Commission = q->FieldByName("AM_MT_COM").AsCurrency();
    // The file fees are charged once, with instalment number 1, and only for loans set that way.
    // AjouterLignesEcheance deducts them from the instalment like the other components, so they
    // reduce the capital of that line.
    if (q->FieldByName("EMP_FRAIS_PREM_ECHEANCE").AsBoolean() && emprunt::Entier(q->FieldByName("AM_NUMERO")) == 1)
      e.Frais = q->FieldByName("EMP_MT_FRAIS").AsCurrency();
    e.SecN1 = texte("SEC_N1");
    e.SecN2 = texte("SEC_N2");
    e.SecN3 = texte("SEC_N3");
    e.CrCode = texte("CR_CODE");
    AjouterLignesEcheance(Gen, comptes, CompleterZerosCompte(texte("CPT_CODE")), jour, e);
  }
  return ecritures;
}

// Fills the choice with each distinct instalment date from the start of the exercise to the end of
// the period, in order. Several loans falling due on one day give a single date.
void ChargerEcheancesEmprunt(TChoixEcriture& Choix) {
  const KELValSQL& v = KELValSQLJet::Instance();
  const TDateTime revision = DateRevision();
  bool rupture = false;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseRevision, "SELECT DISTINCT AM_DATE FROM EMPRUNT INNER JOIN AMORTISSEMENT ON EMPRUNT.EMP_NUMERO = "
                         "AMORTISSEMENT.EMP_NUMERO WHERE EMP_COCHER = TRUE AND AM_MT_ECHEANCE <> 0 AND AM_DATE >= " +
                             v.LaDate(DebutExercice()) + " AND AM_DATE <= " + v.LaDate(Choix.DateFinPeriode()) +
                             " ORDER BY AM_DATE");
       !q->Eof(); q->Next()) {
    const TDateTime date = q->Fields()[0]->AsDateTime();
    int a = 0, m = 0, j = 0;
    DecodeDate(date, a, m, j);
    Choix.AttenteChargement.SetTexte("Chargement de " + FormatDateTime("dd/mm/yyyy", date));
    // The lookup uses the month's reference, so all the dates of one month are given the same
    // existing entry. -1 stands for none.
    const int32_t code = ChercherEcritureParReference(ReferenceEcheancesEmprunt(m, a), false);
    // True for a single date, the first one past the revision date. With a revision on 31/12 and
    // dates 30/11, 31/12, 31/01 and 28/02, only 31/01 is marked; the order by date is needed for
    // this.
    const bool premiereApres = !rupture && date > revision;
    rupture = rupture || premiereApres;
    Choix.AjouterDate(code > 0 ? code : -1, premiereApres, date);
  }
}

// Writes the accrued or prepaid charges of the ticked loans at the revision date, all in one
// entry. Returns false when no loan had an amount, in which case no entry was opened. Attente may
// be null.
bool GenererCourusNonEchusEmprunt(TGenererEcritureAssistant& Gen, const TParamCompte& ParamDossier,
                                  TAttente* Attente) {
  const TDateTime revision = DateRevision();
  int annee = 0, mois = 0, jour = 0;
  DecodeDate(revision, annee, mois, jour);
  const char dossier = MonnaieDossier();
  bool commencee = false;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseRevision, "SELECT EMP_NUMERO, CR_CODE, SEC_N1, SEC_N2, SEC_N3 FROM EMPRUNT WHERE EMP_COCHER = TRUE "
                         "ORDER BY EMP_NUMERO");
       !q->Eof(); q->Next()) {
    if (Attente != nullptr) {
      Attente->SetTexte("Génération de l'écriture de courus non échus...");
      Attente->SetPosition(Attente->Position() + 1);
    }
    const std::string numero = q->FieldByName("EMP_NUMERO").AsString();
    // The order matters: Analytique reads the sections from places 0 to 2 and the CR_CODE from
    // place 3.
    const std::string sections[4] = {q->FieldByName("SEC_N1").AsString(), q->FieldByName("SEC_N2").AsString(),
                                     q->FieldByName("SEC_N3").AsString(), q->FieldByName("CR_CODE").AsString()};
    TEmprunt e;
    e.SetNumeroEmprunt(numero);
    e.Tableau().ChargerTout();
    TParamCompteEmprunt propres;
    LireComptesEmprunt(numero, propres);
    TParamCompte c;
    AppliquerComptesEmprunt(propres.EMp_Qual_Pret, propres.Emp_Cpt, propres.Emp_CCA, propres.Emp_Com,
                            propres.Emp_Frais_Dossier, propres.Emp_Assur_Prime, propres.Emp_Int_Charge, ParamDossier, c);
    // Emp_Echoir selects prepaid charges, otherwise accrued ones. Both calculations return the
    // same structure, and the same flag later decides which way the lines are written.
    TCouruNonEchu couru = e.Emp_Echoir ? e.CalculerCCA() : e.CalculerCouruNonEchu(0, tpcFin);
    // Skipped before the entry is opened, so that loans without any amount cannot leave an empty
    // entry behind.
    if (couru.InteretNonEchu == Currency() && couru.AssuranceNonEchu == Currency() &&
        couru.CommissionNonEchu == Currency())
      continue;
    // Opened at the first loan that has something to post; the following loans add their lines to
    // the same entry.
    if (!commencee) {
      Gen.InitEcriture(annee, mois, dossier, JournalRevision(), true, ReferenceCourusEmprunt);
      commencee = true;
    }
    if (e.Emp_Monnaie != dossier) couru = ConvertirCouruNonEchu(couru, dossier);
    const bool autre = e.QualitePreteur() == tqpEtablissementAutre;
    // The accounts are references into c, which lives for the current loan only. The choices below
    // pick between two members of c, so they bind to the members themselves and not to temporary
    // copies.
    struct TPart {
      Currency Montant;
      const std::string& Charge;
      const std::string& Dette;
      const char *Debit, *Credit, *CCA;
    };
    const TPart parts[] = {
        {couru.InteretNonEchu, c.Epc_Int_Charge, autre ? c.Epc_Int_Etab_Autre : c.Epc_Int_Etab_Credit,
         "Intérêts courus non échus", "Intérêts C.N.E. ", "CCA Intérêts des emprunts"},
        {couru.AssuranceNonEchu, c.Epc_Assur_Prime, autre ? c.Epc_Assur_Etab_Autre : c.Epc_Assur_Etab_Credit,
         "Assurances courues non échues", "Assurances C.N.E. ", "CCA Assurances des emprunts"},
        {couru.CommissionNonEchu, c.Epc_Com, autre ? c.Epc_Com_Etab_Autre : c.Epc_Com_Etab_Credit,
         "Commissions courues non échues", "Commissions C.N.E. ", "CCA Commissions des emprunts"},
    };
    const Currency zero;
    for (const TPart& p : parts) {
      if (p.Montant == zero) continue;
      // For 120 of interest, the prepaid case debits the CCA account and credits the charge,
      // taking 120 out of the exercise. The accrued case debits the charge and credits the debt
      // account, adding 120 to it. Each pair balances on its own.
      if (e.Emp_Echoir) {
        Gen.AjouterLigne(jour, "", p.CCA, p.Montant, zero, c.Epc_CCA, taoChargeConstateAvance, coEmprunt, p.Montant,
                         false, 0, 0, "", 0, "", false, "");
        Analytique(Gen, c.Epc_CCA, p.Montant, zero, sections);
        Gen.AjouterLigne(jour, "", p.CCA, zero, p.Montant, p.Charge, "", 0, "", "", -1);
        Analytique(Gen, p.Charge, zero, p.Montant, sections);
      } else {
        Gen.AjouterLigne(jour, "", p.Debit, p.Montant, zero, p.Charge, "", 0, "", "", -1);
        Analytique(Gen, p.Charge, p.Montant, zero, sections);
        Gen.AjouterLigne(jour, "", p.Credit + numero, zero, p.Montant, p.Dette, taoChargeAPayer, coEmprunt, p.Montant,
                         false, 0, 0, "", 0, "", false, "");
        Analytique(Gen, p.Dette, zero, p.Montant, sections);
      }
    }
  }
  return commencee;
}

namespace {

// One amount under its two possible codes; CodesAgricoles decides which is used, and the label is
// common to both.
struct TExtraEmprunt {
  const char *General, *Agricole, *Libelle;
};
// In the order of the totals of CalculerEcheancesExtraComptables.
constexpr TExtraEmprunt ExtrasEmprunt[8] = {
    {"SVG3", "SVC3", "Emprunts et dettes établissements de crédit de 2 à 5 ans. 1 an maximum à l'origine."},
    {"SVG4", "SVC4", "Emprunts et dettes établissements de crédit à plus de 5 ans. 1 an maximum à l'origine."},
    {"SVH3", "SVD3", "Emprunts et dettes établissements de crédit de 2 à 5 ans. Plus d'1 an à l'origine."},
    {"SVH4", "SVD4", "Emprunts et dettes établissements de crédit à plus de 5 ans. Plus d'1 an à l'origine."},
    {"SVJ", "SVS", "Emprunts souscrits en cours d'exercice"},
    {"SVK", "SVT", "Emprunts remboursés en cours d'exercice"},
    {"S8A3", "SVE3", "Emprunt et dettes financières divers. A plus d'1 an et 5 ans au plus"},
    {"S8A4", "SVE4", "Emprunt et dettes financières divers. A plus de 5 ans"},
};

// Both conditions are needed: the "AGR" plan under another tax regime keeps the general codes.
bool CodesAgricoles() {
  const std::string regime = RegimeFiscalDossier();
  return PlanReferenceDossier() == "AGR" && (regime == "RN" || regime == "RS");
}

}  // namespace

// The position of each code counts: places 0 to 7 follow ExtrasEmprunt, and places 8 to 12 are
// "S315L1C0" to "S315L1C4". GenererExtraComptablesEmprunt picks the codes by these places, so a
// new one cannot be inserted without changing its indexes.
std::vector<std::string> CodesExtraComptablesEmprunt() {
  const bool agricole = CodesAgricoles();
  std::vector<std::string> codes;
  for (const TExtraEmprunt& e : ExtrasEmprunt) codes.push_back(agricole ? e.Agricole : e.General);
  for (int32_t i = 0; i < 5; ++i) codes.push_back("S315L1C" + std::to_string(i));
  return codes;
}

// Posts the amounts under the codes of CodesExtraComptablesEmprunt and returns those codes. Zero
// amounts are posted too, so every code gets a value on each run.
std::vector<std::string> GenererExtraComptablesEmprunt(TGenererEcritureAssistant& Gen) {
  const std::vector<std::string> codes = CodesExtraComptablesEmprunt();
  std::array<Currency, 8> montants;
  CalculerEcheancesExtraComptables(montants);
  for (size_t i = 0; i < montants.size(); ++i)
    Gen._AjouterExtraComptable(codes[i], 0, montants[i], ExtrasEmprunt[i].Libelle);
  std::string titre, libelle1, libelle2;
  Currency debut, revision;
  CalculerDettesGaranties(titre, libelle1, libelle2, debut, revision);
  // Built after CalculerDettesGaranties has filled its output variables. The first three rows
  // carry only a text, with a zero amount; the last two carry the amounts.
  const std::pair<Currency, std::string> garanties[5] = {
      {Currency(), titre},
      {Currency(), libelle1},
      {Currency(), libelle2},
      {debut, "Emprunts. Dettes garanties. Montant début"},
      {revision, "Emprunts. Dettes garanties. Montant au " + DateToStr(DateRevision())}};
  for (size_t i = 0; i < 5; ++i) Gen._AjouterExtraComptable(codes[8 + i], 0, garanties[i].first, garanties[i].second);
  return codes;
}

// Codes of all the entries with exactly this reference, in ascending order; empty when there are
// none. A month can have several, one per day with instalments.
std::vector<int32_t> EcrituresParReference(const std::string& Reference) {
  std::vector<int32_t> codes;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = " + KELValSQLJet::Instance().Texte(Reference) +
                              " ORDER BY ECR_CODE");
       !q->Eof(); q->Next())
    codes.push_back(q->Fields()[0]->AsInteger());
  return codes;
}

// In each initializer the outer name is the member and the inner one the parameter. Inside the
// body of a constructor the parameter would hide the member.
TGenerationEmprunt::TGenerationEmprunt(TChoixEcriture& Choix, TGenererEcritureAssistant& Gen) : Choix(Choix), Gen(Gen) {}

namespace {

constexpr const char* TitreControleComptes = "Contrôle du paramétrage des comptes d'emprunt";

// Reports only, with no answer to read back: both callers give up after it.
void AfficherErreurs(const std::vector<std::string>& Lignes) {
  TFormIntErreurs f;
  f.Caption = TitreControleComptes;
  f.BoutonContinuer = false;
  for (const std::string& l : Lignes) f.Liste().Ajouter(l);
  f.AfficherModal();
}

// The whole list is read first, so the query is closed before the callers load each loan with
// queries of its own.
std::vector<std::string> NumerosEmpruntsCoches() {
  std::vector<std::string> numeros;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseRevision, "SELECT EMP_NUMERO FROM EMPRUNT WHERE EMP_COCHER = TRUE ORDER BY EMP_NUMERO");
       !q->Eof(); q->Next())
    numeros.push_back(q->Fields()[0]->AsString());
  return numeros;
}

// Warns about ticked loans that ended before the exercise or start after the revision date, and
// returns true when there are none or when the user chooses to go on. A loan is listed once at
// most.
bool EmpruntsDansLaPeriode() {
  const std::vector<std::string> numeros = NumerosEmpruntsCoches();
  TAttente attente("AttenteVerifierEmpExt");
  std::vector<std::string> termines, nonCommences;
  // Runs within Executer and fills the two lists captured by reference, so it has to be set before
  // that call and the lists read after it.
  attente.SurTraitement = [&](TAttente*) {
    int32_t position = 0;
    for (const std::string& numero : numeros) {
      attente.SetPosition(++position);
      attente.SetTexte("Contrôle des emprunts: " + numero);
      TEmprunt e;
      e.SetNumeroEmprunt(numero);
      e.Tableau().ChargerTout();
      // Both comparisons are strict: a loan drawn down on the revision date itself has begun, and
      // one ending on the first day of the exercise still belongs to it.
      if (e.Emp_Date_Debloc > DateRevision())
        nonCommences.push_back(Format("%s: déblocage au %s", numero, DateToStr(e.Emp_Date_Debloc)));
      else if (e.DateFinEmprunt() < DebutExercice())
        termines.push_back(Format("%s: terminé au %s", numero, DateToStr(e.DateFinEmprunt())));
    }
  };
  attente.SetTexte("Contrôle des emprunts");
  attente.SetValeurMax(static_cast<int>(numeros.size()));
  attente.Executer();
  if (termines.empty() && nonCommences.empty()) return true;
  std::string texte = "Attention !";
  if (!termines.empty()) {
    texte += "\r\n\r\n - Les emprunts suivants sont terminés: ";
    for (const std::string& l : termines) texte += "\r\n" + l;
  }
  if (!nonCommences.empty()) {
    texte += "\r\n\r\n - Les emprunts suivants ne sont pas encore commencés: ";
    for (const std::string& l : nonCommences) texte += "\r\n" + l;
  }
  texte += "\r\n\r\nIls peuvent interférer dans la génération d'écriture et dans les éditions. Avant de continuer "
           "nous vous conseillons de désélectionner ces emprunts.\r\n\r\nVoulez vous continuer ?";
  return KelMessageDlg::Afficher(texte, mtWarning, mbYesNo) == mrYes;
}

// Checks the accounts set on each ticked loan and shows all the rejected ones in a single window,
// grouped under their loan. An empty account is accepted here.
bool ComptesDesEmpruntsCorrects() {
  std::vector<std::string> lignes;
  for (const std::string& numero : NumerosEmpruntsCoches()) {
    TParamCompteEmprunt c;
    LireComptesEmprunt(numero, c);
    std::vector<std::string> erreurs;
    for (const auto& [nature, compte] : {std::pair<const char*, const std::string*>{"Emprunt", &c.Emp_Cpt},
                                         {"CCA", &c.Emp_CCA},
                                         {"Charges d'intérêt", &c.Emp_Int_Charge},
                                         {"Prime d'assurance", &c.Emp_Assur_Prime},
                                         {"Frais de dossier", &c.Emp_Frais_Dossier},
                                         {"Commissions", &c.Emp_Com}})
      if (!compte->empty() && !CompteCorrect(*compte)) erreurs.push_back(Format("%s (\"%s\")", nature, *compte));
    if (erreurs.empty()) continue;
    lignes.push_back(Format("Veuillez vérifier le paramétrage du compte d'emprunt %s. au niveaudu plan de référence : "
                            "le compte est-il autorisé ?\r\n",
                            numero));
    lignes.insert(lignes.end(), erreurs.begin(), erreurs.end());
  }
  if (lignes.empty()) return true;
  lignes.insert(lignes.begin(), "Attention le paramétrage du ou des comptes ci-dessous est incorrect au niveau de l'emprunt.");
  AfficherErreurs(lignes);
  return false;
}

}  // namespace

// Gives other units access to the check that Demarrer makes, including its question to the user.
bool ControlerEmpruntsHorsPeriode() { return EmpruntsDansLaPeriode(); }

// Adds up the drawdowns by loan account into three lists: current period, earlier exercises and
// next one. It covers the initial drawdown of each loan and the further ones of DEBLOCAGE, ticked
// or not. Amounts are added to what the lists already hold, and rows without a date are ignored.
void CalculerDeblocagesBalance(TCleValeur& N, TCleValeur& NMx, TCleValeur& NP1) {
  const TDateTime debut = DebutExercice(), revision = DateRevision(), finNm1 = FinExerciceNMoins(1),
                  finNp1 = FinExerciceNPlus(1);
  const auto ajouter = [&](const std::string& Compte, TDateTime Date, Currency Montant) {
    if (Montant == Currency()) return;
    // The first matching range wins. With exercise 2024 and a revision on 30/06/2024, 10/03/2024
    // goes to N, 20/12/2023 to NMx and 15/09/2024 to NP1, though it is in the same exercise. A
    // date past the end of the next exercise is counted nowhere.
    TCleValeur* liste = Date >= debut && Date <= revision ? &N
                        : Date <= finNm1                  ? &NMx
                        : Date > revision && Date <= finNp1 ? &NP1
                                                            : nullptr;
    if (liste != nullptr) liste->Ajouter(Compte, emprunt::Arrondi(liste->ValeurCleCurrency(Compte) + Montant));
  };
  // The time of day is cut off by floor; otherwise a drawdown on the revision date at noon would
  // compare as later than it.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevision, "SELECT CPT_CODE, EMP_MT_DEBLOC, EMP_DATE_DEBLOC FROM EMPRUNT");
       !q->Eof(); q->Next())
    if (!q->FieldByName("EMP_DATE_DEBLOC").IsNull())
      ajouter(Trim(q->FieldByName("CPT_CODE").AsString()), std::floor(q->FieldByName("EMP_DATE_DEBLOC").AsDateTime()),
              q->FieldByName("EMP_MT_DEBLOC").AsCurrency());
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseRevision, "SELECT CPT_CODE, DEB_DATE, DEB_MT FROM EMPRUNT INNER JOIN DEBLOCAGE ON EMPRUNT.EMP_NUMERO = "
                         "DEBLOCAGE.EMP_NUMERO");
       !q->Eof(); q->Next())
    if (!q->FieldByName("DEB_DATE").IsNull())
      ajouter(Trim(q->FieldByName("CPT_CODE").AsString()), std::floor(q->FieldByName("DEB_DATE").AsDateTime()),
              q->FieldByName("DEB_MT").AsCurrency());
}

// Returns true once everything is ready to generate. The dossier's accounts are loaded first
// because the checks and the generating methods read them. A rejected account stops before the
// loans are examined, and a refusal of the period warning skips the check of their accounts.
// SansEmprunt lets an empty loan table through; otherwise it ends the run without a message.
bool TGenerationEmprunt::Demarrer(bool SansEmprunt) {
  ListeEntierEcrParRefCreer.clear();
  ChargerParamCompteEmprunt(nullptr, nullptr, ParamCompteDossier);
  std::vector<std::string> erreurs = ControlerParametrageComptes(ParamCompteDossier);
  if (!erreurs.empty()) {
    erreurs.insert(erreurs.begin(), {"Attention le paramétrage du ou des comptes ci-dessous est incorrect.",
                                     "Veuillez vérifier le paramétrage des comptes d'emprunt.",
                                     "Au niveau cabinet: Menu Fichier -> Paramétrage -> Paramétrage des DAZ et du "
                                     "dossier annuel.",
                                     "Au niveau dossier: bouton \"Paramètres\"",
                                     "Au niveau du plan de référence: Le compte est-il autorisé ?"});
    AfficherErreurs(erreurs);
    return false;
  }
  if (!EmpruntsDansLaPeriode() || !ComptesDesEmpruntsCorrects()) return false;
  if (!SansEmprunt && KELBdd::CompterNbEnregTable(BaseRevision, "EMPRUNT") == 0) return false;
  Preparer();
  return true;
}

// Fills Choix and hooks this object's methods to its waits. It does not load ParamCompteDossier,
// which the generating methods need.
void TGenerationEmprunt::Preparer() {
  ListeEntierEcrParRefCreer.clear();
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(BaseRevision, "SELECT JNL_CODE FROM " + Choix.FTableParamJournal);
    // The first row gives the journal; with an empty table the code already in Choix stays.
    if (!q->Eof()) Choix.SetJnlCodeEch(q->Fields()[0]->AsString());
  }
  Choix.FNumeroTableTmp = Gen.NumeroTableTmp();
  Choix.FNumEcrFinAnnee = ChercherEcritureParReference(ReferenceCourusEmprunt, true);
  Choix.FListeExtraComptable = CodesExtraComptablesEmprunt();
  // The handlers keep a pointer to this object, so it must stay alive as long as these waits can
  // be executed.
  Choix.AttenteChargement.SurTraitement = [this](TAttente*) { ChargerEcheancesEmprunt(Choix); };
  Choix.AttenteEcheance.SurTraitement = [this](TAttente*) { GenererEcheances(); };
  Choix.AttenteFinAnnee.SurTraitement = [this](TAttente*) { GenererCourusNonEchus(); };
  Choix.AttenteExtraComptable.SurTraitement = [this](TAttente*) { GenererExtraComptables(); };
}

// Applies the action chosen for each period; periods with neither action only move the progress
// on.
void TGenerationEmprunt::GenererEcheances() {
  int32_t position = 0;
  for (const TPeriodeChoix& p : Choix.Periodes()) {
    Choix.AttenteEcheance.SetPosition(++position);
    const std::string reference = ReferenceEcheancesEmprunt(p.Mois, p.Annee);
    if (p.Action == tacCreer) {
      Choix.AttenteEcheance.SetTexte(Format("Génération en cours %.2d/%d", p.Mois, p.Annee));
      // Collected before the new entries are generated, since those carry the same reference and
      // could otherwise be listed for replacement too.
      for (int32_t code : EcrituresParReference(reference)) ListeEntierEcrParRefCreer.push_back(code);
      GenererEcheancesMois(Gen, ParamCompteDossier, p.Annee, p.Mois, Choix.JnlCodeEch(), Choix.DateFinPeriode());
    } else if (p.Action == tacSupprimer) {
      // Deleted straight away, unlike the entries to be replaced, which wait for
      // SupprimerEcrituresRemplacees.
      ListeEntierEcrParRefSupprimer = EcrituresParReference(reference);
      Choix.AttenteEcheance.SetTexte(Format("Suppression en cours %.2d/%d", p.Mois, p.Annee));
      for (int32_t code : ListeEntierEcrParRefSupprimer)
        SupprimerEcriture(code, false, true, {}, true, false, true, false);
    }
  }
}

// Lists the accrued entries to be replaced, then generates the new one. All of them share one
// reference, so they are told apart by their date: with an exercise ending 31/12/2023 and a
// revision on that day, an entry of 31/03/2024 is left alone.
void TGenerationEmprunt::GenererCourusNonEchus() {
  // The accrued entry of the period worked on: after the exercise end when the revision date is past it.
  const bool apres = FinExercice() < DateRevision();
  // Marks where this method's own codes begin, after those collected for the instalments.
  const size_t avant = ListeEntierEcrParRefCreer.size();
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", "SELECT DISTINCT ECRITURE.ECR_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR FROM ECRITURE INNER JOIN "
                          "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = " +
                              KELValSQLJet::Instance().Texte(ReferenceCourusEmprunt));
       !q->Eof(); q->Next()) {
    const int32_t annee = q->FieldByName("ECR_ANNEE").AsInteger(), mois = q->FieldByName("ECR_MOIS").AsInteger();
    const int32_t jour = q->FieldByName("LE_JOUR").AsInteger();
    // Checked before the number of days and the date are worked out from the month.
    if (mois < 1 || mois > 12) continue;
    // The day is brought into the month: 31 in April becomes 30, and 0 becomes 1.
    const TDateTime date =
        EncodeDate(annee, mois, std::max(1, std::min(jour, KELDateHeure::NbJoursMois(mois, annee))));
    if ((date > FinExercice()) != apres) continue;
    const int32_t code = q->FieldByName("ECR_CODE").AsInteger();
    // DISTINCT covers the day as well, so an entry with lines on several days comes back several
    // times; its code is kept once.
    if (std::find(ListeEntierEcrParRefCreer.begin() + static_cast<std::ptrdiff_t>(avant),
                  ListeEntierEcrParRefCreer.end(), code) == ListeEntierEcrParRefCreer.end())
      ListeEntierEcrParRefCreer.push_back(code);
  }
  // -1 records that there was nothing to replace; SupprimerEcrituresRemplacees passes over it.
  if (ListeEntierEcrParRefCreer.size() == avant) ListeEntierEcrParRefCreer.push_back(-1);
  // The generation moves on from the current position, one step per loan, so a second run has to
  // start again from 0.
  Choix.AttenteFinAnnee.SetPosition(0);
  GenererCourusNonEchusEmprunt(Gen, ParamCompteDossier, &Choix.AttenteFinAnnee);
}

void TGenerationEmprunt::GenererExtraComptables() {
  Choix.AttenteExtraComptable.SetTexte("Génération des extra-comptables");
  GenererExtraComptablesEmprunt(Gen);
}

// Deletes the entries collected by GenererEcheances and GenererCourusNonEchus, so it must run
// after them. The list is not emptied here; Demarrer and Preparer do that. Attente may be null.
void TGenerationEmprunt::SupprimerEcrituresRemplacees(TAttente* Attente) {
  for (int32_t code : ListeEntierEcrParRefCreer) {
    if (code <= 0) continue;
    if (Attente != nullptr) Attente->SetTexte(Format("Mise à jour des écritures. %d", code));
    SupprimerEcriture(code, false, true, {}, true, false, true, false);
  }
}

}  // namespace kel
