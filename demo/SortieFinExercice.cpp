/*
 * Runs eight year-end computations of the sample dossier through the application's own calculation
 * functions and leaves one text report for each. Every public function follows the same path: it
 * reads or completes the dossier's data, calls the calculation, builds a semicolon-separated
 * report, writes it with EcrireSortie and returns the one-line summary. The functions don't call
 * each other, but they work on the same open dossier databases, and what they store there stays
 * after the run. The loan, prepaid expense and profit allocation functions also prepare an
 * accounting entry in a temporary table, which LignesProposees reads back for the report and for
 * the balance check. A failed check throws EKELException before the report is written; nothing
 * here undoes what was stored up to then.
 */
#include "demo/SortieFinExercice.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "demo/OutilsDemo.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "yearend/cet/CalculCVAE.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/instalments/RecapPreviAcompteIS.h"
#include "yearend/corporatetax/tax/CalculIS.h"
#include "yearend/corporatetax/tax/Releve2572IS.h"
#include "yearend/fees/Das2.h"
#include "yearend/fees/FichierDAS2.h"
#include "yearend/fees/SaisieDas2.h"
#include "yearend/loans/Emprunt.h"
#include "yearend/partners/AffectationResultat.h"
#include "yearend/partners/CalculDividendeSSI.h"
#include "yearend/partners/DistribDividendeDetail.h"
#include "yearend/partners/SelectionAssociesDividende.h"
#include "yearend/loans/GenerationEmprunt.h"
#include "yearend/loans/ListeEmprunts.h"
#include "yearend/loans/ParamCompteEmprunt.h"
#include "yearend/payrolltax/salarytax/CalculTaxeSalaires.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/prepaid/ChargeConstateAvance.h"
#include "yearend/prepaid/SaisieConstateAvance.h"
#include "yearend/vehicletaxes/CalculTVTS.h"
#include "yearend/vehicletaxes/VehiculesTVTS.h"

namespace kel::demo {

namespace fs = std::filesystem;

namespace {

// The pending lines of the assistant's entries, in the order they were added: "reference;journal;date;account;
// debit;credit;label", with their debit and credit totals.
struct TLignesProposees {
  std::string Texte;
  long long Nombre = 0;
  // Running sums that start from Currency's default value, which this code also uses as zero.
  Currency Debit, Credit;
};
// Reads the pending lines back from the temporary table named by the assistant, so it has to run
// after the call that fills that table and while Gen still owns its name. An empty table gives
// Nombre 0 and two equal totals: a debit and credit comparison alone can't tell "no entry" from
// "balanced entry".
TLignesProposees LignesProposees(const TGenererEcritureAssistant& Gen) {
  TLignesProposees l;
  // Rows without an account are left out of both the text and the totals. The sort on TMP_CODE is
  // what gives the lines their order; without it the database could return them in another one.
  auto q = KELBdd::CreerRequete("DB_TEMP", "SELECT ECR_REF, JNL_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, CPT_CODE, LE_DEB_ORG, "
                                           "LE_CRE_ORG, LE_LIB FROM " + Gen.NomTableTmp() +
                                           " WHERE CPT_CODE <> \"\" ORDER BY TMP_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const Currency d = q->FieldByName("LE_DEB_ORG").AsCurrency(), c = q->FieldByName("LE_CRE_ORG").AsCurrency();
    ++l.Nombre;
    l.Debit = l.Debit + d;
    l.Credit = l.Credit + c;
    // The table holds the date as three numbers, so 2024, 12 and 31 are put together again before
    // printing. The label goes last, so a semicolon inside it can't shift the account or the
    // amounts.
    l.Texte += q->FieldByName("ECR_REF").AsString() + ";" + q->FieldByName("JNL_CODE").AsString() + ";" +
               DateToStr(EncodeDate(q->FieldByName("ECR_ANNEE").AsInteger(), q->FieldByName("ECR_MOIS").AsInteger(),
                                    q->FieldByName("LE_JOUR").AsInteger())) +
               ";" + q->FieldByName("CPT_CODE").AsString() + ";" + Montant(d) + ";" + Montant(c) + ";" +
               q->FieldByName("LE_LIB").AsString() + "\n";
  }
  return l;
}

}  // namespace

// Works in two halves: the schedule and year-end balances of the loan, then the accrued interest
// entry on the loan accounts. Both go into one report, written only when the entry has been found
// and balances.
std::string EcheancierEmprunt(const fs::path& Sorties) {
  const std::string numero = "EMP2024";
  // Checked first, because the steps below tick the loan and store a schedule under this number.
  if (!EmpruntExiste(numero)) throw EKELException("kel_demo", "Le dossier DEMO n'a pas l'emprunt " + numero);
  // The tick is a toggle, so it is called only for a loan not yet ticked; calling it on each run
  // would untick the loan every second time. The ticks of other loans are left as they are.
  for (const TLigneListeEmprunt& l : ChargerListeEmprunts())
    if (l.Numero == numero && !l.Cocher) BasculerCocheEmprunt(numero);

  // The schedule computed from the loan's terms and stored as the loan window's "Calculer" does (the sample
  // brings its first two payments only), then loaded with its derived columns.
  TEmprunt emprunt;
  // The number has to be set before the schedule is computed, and the computation has to come
  // before ChargerTout, which fills the list read below.
  emprunt.SetNumeroEmprunt(numero);
  emprunt.Tableau().Calculer(true);
  emprunt.Tableau().ChargerTout();
  const TListeAmort& tableau = emprunt.Tableau().Liste();
  std::string rapport = "Emprunt " + numero + " du dossier DEMO : " + emprunt.Emp_Objet + " (" + emprunt.Emp_Nom_Pret +
                        "), nominal " + Montant(emprunt.Emp_Mt_Nominal) + ", " + std::to_string(emprunt.Emp_Duree) +
                        " échéances\nN°;Type;Date;Échéance;Intérêts;Capital;Restant dû\n";
  int32_t paiements = 0;
  for (int32_t i = 0; i < tableau.Count(); ++i) {
    const TLigneAmort& l = tableau[i];
    // A payment is an amortisation row with a non-zero instalment. Only those rows are counted for
    // the summary; a teaRemboursement row is labelled "Remboursement", and whatever remains,
    // including an amortisation row with a zero instalment, is printed as "Déblocage".
    const bool paiement = l.Am_Type == teaAmortissement && l.Am_Mt_Echeance != Currency();
    if (paiement) ++paiements;
    rapport += std::to_string(l.Am_Numero) + ";" +
               (paiement ? "Échéance" : l.Am_Type == teaRemboursement ? "Remboursement" : "Déblocage") + ";" +
               DateToStr(l.Am_Date) + ";" + Montant(l.Am_Mt_Echeance) + ";" +
               Montant(l.Am_Mt_Int) + ";" + Montant(l.Am_Mt_Capital_Remb) + ";" + Montant(l.ResteDu) + "\n";
  }
  // Filled by position: 0 is the total still owed at closing, 1 the part due within one year, 2
  // the part due in one to five years, 3 the part beyond. The report header below relies on this
  // order.
  std::array<Currency, 4> echeances{};
  emprunt.CalculerEtatEcheance(echeances);
  const Currency interets = emprunt.InteretsEchuExercice(), rembourse = emprunt.RembourseDansExercice();
  rapport += "Exercice;Intérêts échus;Capital remboursé;Restant dû à la clôture;À un an au plus;De un à cinq ans;"
             "À plus de cinq ans\n;" +
             Montant(interets) + ";" + Montant(rembourse) + ";" + Montant(echeances[0]) + ";" + Montant(echeances[1]) +
             ";" + Montant(echeances[2]) + ";" + Montant(echeances[3]) + "\n";

  // The interest accrued at the revision date, on the dossier's loan accounts (the firm's where it has none).
  TParamCompte comptes;
  ChargerParamCompteEmprunt(nullptr, nullptr, comptes);
  // The accounts are checked before any entry is prepared on them. Only the first error is
  // reported, and front() is valid because the list was just found not to be empty.
  const std::vector<std::string> erreurs = ControlerParametrageComptes(comptes);
  if (!erreurs.empty()) throw EKELException("kel_demo", "Paramétrage des comptes d'emprunt incorrect : " + erreurs.front());
  // The same object must live through the three steps: it creates the temporary table, the
  // generation fills that table, and LignesProposees finds it by the name the object gives.
  TGenererEcritureAssistant gen;
  gen.MultiEcriture = true;
  gen.CreerTableTemporaire();
  // A false result is treated as an error here, which also keeps an empty entry from passing the
  // balance check below.
  if (!GenererCourusNonEchusEmprunt(gen, comptes, nullptr))
    throw EKELException("kel_demo", "L'emprunt " + numero + " n'a aucun intérêt couru à la date de révision");
  const TLignesProposees ecriture = LignesProposees(gen);
  // The comparison is exact, with no rounding tolerance: a difference of one cent stops the
  // report.
  if (ecriture.Debit != ecriture.Credit) throw EKELException("kel_demo", "Écriture des intérêts courus déséquilibrée");
  rapport += "Écriture proposée;Journal;Date;Compte;Débit;Crédit;Libellé\n" + ecriture.Texte;
  EcrireSortie(Sorties / "emprunt.txt", rapport);
  return numero + " " + std::to_string(paiements) + " échéances, intérêts " + Montant(interets) +
         " et capital " + Montant(rembourse) + " en 2024, restant dû " + Montant(echeances[0]) +
         " ; écriture de fin d'exercice " + std::to_string(ecriture.Nombre) + " lignes, " + Montant(ecriture.Debit) +
         " (emprunt.txt)";
}

// Derives the taxable result from the ledger, stores the reduced-rate base, computes the tax, then
// stores the statement keys from which next year's instalments are forecast. The order matters,
// since each later step reads what an earlier one wrote to the database.
std::string CalculerImpotSocietes(const fs::path& Sorties) {
  // The result and the turnover from the balance of the exercise, in cents.
  Currency resultat, chiffreAffaires;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE CPT_CODE LIKE \"6%\" "
                                                 "OR CPT_CODE LIKE \"7%\"");
    for (q->First(); !q->Eof(); q->Next()) {
      // Credit minus debit, so income counts as positive and expenses as negative. With 1,000
      // credited on a class 7 account and 600 debited on a class 6 account, the result is 1,000 -
      // 600 = 400.
      const Currency solde = q->FieldByName("BAL_CRE_N").AsCurrency() - q->FieldByName("BAL_DEB_N").AsCurrency();
      resultat = resultat + solde;
      // Searching backwards from position 0 can only match at the start, so this is a "begins with
      // 70" test: 706000 is turnover, 670000 is not.
      if (q->FieldByName("CPT_CODE").AsString().rfind("70", 0) == 0) chiffreAffaires = chiffreAffaires + solde;
    }
  }
  // Tested before the first write, so that a dossier without a tax calculation stops here with a
  // clear message.
  if (KELBdd::CompterNbEnregRequete(kAliasRevisionDossierIS, "SELECT CALC_TAUX FROM CALCUL_IMPOT") == 0)
    throw EKELException("kel_demo", "Le dossier DEMO n'a pas de calcul de l'impôt sur les sociétés (IMPOT_SOCIETES.sql)");
  // The reduced rate on the profit up to the dossier's ceiling, as the window's reduced-rate box sets it.
  const Currency plafond = PlafondTauxReduitDossier();
  // Limits the base to the range from zero to the ceiling. With a ceiling of 100, a result of -20
  // gives 0, a result of 60 gives 60 and a result of 250 gives 100.
  const Currency baseReduite = resultat <= Currency() ? Currency() : resultat < plafond ? resultat : plafond;
  // Stored before LireDonneesIS is called: that function is given only the result and the
  // turnover, so the reduced base has to reach it through the dossier.
  EcrireColonnesIS("CALC_BASE2 = " + LitteralMontantIS(baseReduite));
  const TBaremeCalculIS bareme = BaremeCalculISDossier();
  const TDonneesIS donnees = LireDonneesIS(resultat, chiffreAffaires);
  const TResultatIS impot = CalculerIS(donnees, bareme);
  if (impot.TotalNegatif) throw EKELException("kel_demo", "Le total IS brut est négatif");

  // The balance statement's computation keys, which the instalments' forecast reads.
  int32_t annee = 0, mois = 0, jour = 0;
  // Only the year of the closing date is used afterwards; the year after it is passed to the
  // statement keys and labels the instalments in the summary.
  DecodeDate(FinExercice(), annee, mois, jour);
  // The keys are initialised first and given their values by EcrireClesCalcul2572 next; the
  // forecast is built last because it depends on those values. Moving it up would make it read
  // keys that are not yet filled.
  InitialiserClesIS_BDX({"BEN_TAUX1", "BEN_TAUX2", "BEN_TAUX3", "BEN_TAUX4", "BEN_TAUX5", "TAUX_1", "TAUX_2", "TAUX_3",
                         "TAUX_4", "TAUX_5", "MT_ABATTEMENT", "TAUX_CONT", "BEN_PLUS_VALUES", "TAUX_PLUS_VAL",
                         "BASE_CONTRIB", "DATE_DEB", "DATE_FIN", "CODE_DOS_RS", "MILLESIME", "DATE_RENVOIT", "ACPTE_IS",
                         "EXO_CS", "PLUS12_CLOS3112"});
  EcrireClesCalcul2572(donnees, impot, annee + 1, bareme);
  const std::vector<TLigneRecapAcompteIS> acomptes = ConstruireRecapPreviAcomptesIS(false);

  // MontantNonRenseigne is a marker value for "no amount", not a sum of money. It is printed as an
  // empty column so that it can't be mistaken for a figure.
  const auto montant = [](Currency M) { return M == MontantNonRenseigne ? std::string() : Montant(M); };
  std::string rapport = "Impôt sur les sociétés du dossier DEMO, exercice " + DateToStr(DebutExercice()) + " - " +
                        DateToStr(FinExercice()) + "\nRésultat fiscal;" + Montant(resultat) + "\nChiffre d'affaires;" +
                        Montant(chiffreAffaires) + "\nLigne;Base;Taux;Montant\n";
  // The reduced base is an input of the calculation and is taken from donnees, whereas the
  // normal-rate base on the next line is worked out by it and is taken from impot.
  rapport += "Taux réduit;" + montant(donnees.Base2) + ";" + AfficherTauxIS(donnees.Taux2) + ";" + montant(impot.Montant2) + "\n";
  rapport += "Taux normal;" + montant(impot.Base4) + ";" + AfficherTauxIS(donnees.Taux4) + ";" + montant(impot.Montant4) + "\n";
  rapport += "Total IS brut;;;" + montant(impot.Total) + "\n";
  rapport += "Contribution sociale;" + montant(impot.BaseApresAbattement) + ";" + AfficherTauxIS(donnees.TauxContribution) +
             ";" + montant(impot.Contribution) + "\n";
  rapport += TitreRecapPreviAcomptesIS(false) + "\nAcompte;IS à payer\n";
  Currency totalAcomptes;
  std::string listeAcomptes;
  for (const TLigneRecapAcompteIS& a : acomptes) {
    // An instalment may carry its own amount to pay; when it has none, the computed tax of the
    // instalment is used.
    const Currency apayer = a.ISAPayer.value_or(a.IS);
    totalAcomptes = totalAcomptes + apayer;
    rapport += a.DateAcompte + ";" + Montant(apayer) + "\n";
    // The separator is added only from the second instalment on, so the list neither starts nor
    // ends with one.
    listeAcomptes += (listeAcomptes.empty() ? "" : " ; ") + Montant(apayer);
  }
  EcrireSortie(Sorties / "impot-societes.txt", rapport);
  return "résultat " + Montant(resultat) + ", IS " + montant(impot.Total) + " (15 % sur " + montant(donnees.Base2) +
         ", 25 % sur " + montant(impot.Base4) + "), acomptes " + std::to_string(annee + 1) + " " + listeAcomptes +
         " (impot-societes.txt)";
}

// Computes the annual return for one fixed year in two passes on the same calculation object: the
// gross tax by rate band, then the declared net tax with its percentage, allowance and relief.
std::string CalculerTaxeSalaires(const fs::path& Sorties) {
  const int32_t annee = 2024;
  TDatamoduleTS donnees;
  // The test is true when parameters are missing, which is why it leads to the exception; the
  // message then lists them.
  if (donnees.VerifSaisieParametres(annee))
    throw EKELException("kel_demo", "Paramètres généraux de la taxe sur les salaires " + std::to_string(annee) +
                                        " incomplets : " + donnees.ParametresManquants(annee));
  TCalculTaxeSalaires calcul(donnees);
  const TRetourTaxeBrute brute = calcul.CalculTaxeBrute(annee, 12, true);
  const TRetourTaxeNetteDue due = calcul.CalculTaxeNetteDueDeclaree(annee, 12, rdAnnuelle, true, false);
  // A reference into due, not a copy, so due has to stay alive for as long as f is read.
  const TRetourCERFA2502& f = due.rRecordRetourcERFA2502;
  // Four decimals, as the assistant keeps its amounts.
  const auto m4 = [](Currency M) { return FloatToStrFixe(M.EnDouble(), 4); };
  std::string rapport = "Taxe sur les salaires " + std::to_string(annee) + " du dossier DEMO (déclaration annuelle 2502), secteur 1\n"
                        "Tranche;Base;Taxe\n";
  // The amounts are held by sector; this and the next two lines take the Sect1 entry only, in line
  // with the report's title.
  rapport += "Taux normal;" + m4(brute.rBaseTauxNorm[Sect1]) + ";" + m4(brute.rTaxeTauxNorm[Sect1]) + "\n";
  rapport += "Taux majoré 1;" + m4(brute.rBaseTauxNMaj1[Sect1]) + ";" + m4(brute.rTaxeTauxNMaj1[Sect1]) + "\n";
  rapport += "Taux majoré 2;" + m4(brute.rBaseTauxNMaj2[Sect1]) + ";" + m4(brute.rTaxeTauxNMaj2[Sect1]) + "\n";
  rapport += "Taxe brute avant pourcentage;;" + m4(brute.rTaxeBruteSecteur1AvPcIDecl) + "\n";
  rapport += "Pourcentage d'imposition;;" + m4(f.rPc1) + "\n";
  rapport += "Taxe brute après pourcentage;;" + m4(f.rTaxeBruteApresPc2Decl) + "\n";
  rapport += "Taxe brute (ligne 13);;" + m4(f.rTaxeBruteL13Decl) + "\n";
  rapport += "Franchise;;" + m4(f.rFranchiseDecl) + "\n";
  rapport += "Décote;;" + m4(f.rDecote) + "\n";
  rapport += "Taxe nette due;;" + m4(due.rTaxeNetteDueDeclaree) + "\n";
  EcrireSortie(Sorties / "taxe-salaires.txt", rapport);
  // The summary uses the ordinary amount format, so it may show fewer decimals than the report for
  // the same figure.
  return std::to_string(annee) + " (2502), taxe brute " + Montant(brute.rTaxeBruteSecteur1AvPcIDecl) + " à " +
         FloatToStr(f.rPc1.EnDouble()) + " %, soit " + Montant(f.rTaxeBruteL13Decl) + ", décote " + Montant(f.rDecote) +
         ", taxe nette due " + Montant(due.rTaxeNetteDueDeclaree) + " (taxe-salaires.txt)";
}

// Finds one known invoice line, attaches a prepaid expense to it for the period it covers, saves
// it through the normal input check and prepares the closing entry. The record is looked up first,
// so a second run works on the one already stored.
std::string ConstaterChargeAvance(const fs::path& Sorties) {
  int32_t ligne = -1;
  {
    // The year and month are held by the entry and the day by its line, hence the join. If several
    // lines match, the first one returned is used.
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT L.LE_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = "
                                                 "L.ECR_CODE WHERE L.CPT_CODE = \"606100\" AND E.ECR_ANNEE = 2024 AND "
                                                 "E.ECR_MOIS = 12 AND L.LE_JOUR = 28");
    if (!q->Eof()) ligne = q->FieldByName("LE_CODE").AsInteger();
  }
  if (ligne < 0) throw EKELException("kel_demo", "Le dossier DEMO n'a pas la facture d'électricité du 28/12/2024 (606100)");
  // Stays at -1 when the line has no prepaid expense yet. The mode is part of the search, so a
  // record of another mode on the same line is not picked up.
  int32_t element = -1;
  {
    auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CCA_CODE FROM CHARGE_CONSTATE_AVANCE WHERE LE_CODE = " +
                                                       std::to_string(ligne) + " AND CCA_MODE = " +
                                                       std::to_string(static_cast<int>(tcaChargeConstateAvance)));
    if (!q->Eof()) element = q->FieldByName("CCA_CODE").AsInteger();
  }
  TypeEnregChargeConstateAvance charge = EnregChargeDeLigne(tcaChargeConstateAvance, element, ligne, "");
  // Both ends included, the period has 31 days: 17 from 15 to 31 December 2024 and 14 from 1 to 14
  // January 2025. The function returns the share as a dividend and a divisor, which the report
  // prints as a fraction.
  const TProrata prorata = CalculerProrataRevision(static_cast<int32_t>(tcaChargeConstateAvance),
                                                   EncodeDate(2024, 12, 15), EncodeDate(2025, 1, 14));
  // The prorata has to be in the record before ChangerDiviseurConstateAvance works on it; the
  // deferred amount printed further down is read from that record.
  charge.Prorata = prorata;
  ChangerDiviseurConstateAvance(charge);
  const TControleConstateAvance controle = ControlerSaisieConstateAvance(charge);
  // A refusal is recognised by the name of the field at fault: an empty Champ means accepted. The
  // record is saved only after this test.
  if (!controle.Champ.empty()) throw EKELException("kel_demo", "Charge constatée d'avance refusée : " + controle.Message);
  EnregistrerLigne(charge);

  TGenererEcritureAssistant gen;
  gen.MultiEcriture = true;
  gen.CreerTableTemporaire();
  // Zero and negative results both count as "no entry", so the balance check below is not reached
  // with an empty table.
  if (PreparerEcritureConstateAvance(gen, tcaChargeConstateAvance, false, true) <= 0)
    throw EKELException("kel_demo", "Aucune écriture de charges constatées d'avance");
  const TLignesProposees ecriture = LignesProposees(gen);
  if (ecriture.Debit != ecriture.Credit)
    throw EKELException("kel_demo", "Écriture de charges constatées d'avance déséquilibrée (compte de régularisation : \"" +
                                        charge.CptRegul + "\")");
  std::string rapport = "Charges constatées d'avance du dossier DEMO au " + DateToStr(DateRevision()) + "\n"
                        "Compte;Libellé;Montant d'origine;Prorata;Constaté d'avance;Compte de régularisation\n" +
                        charge.Compte + ";" + charge.LibelleEcriture + ";" + Montant(charge.Montant) + ";" +
                        FloatToStr(charge.Prorata.Dividende.EnDouble()) + "/" + FloatToStr(charge.Prorata.Diviseur.EnDouble()) +
                        ";" + Montant(charge.MontantConstateAvance) + ";" + charge.CptRegul + "\n"
                        "Écriture proposée;Journal;Date;Compte;Débit;Crédit;Libellé\n" + ecriture.Texte;
  EcrireSortie(Sorties / "charges-constatees.txt", rapport);
  return charge.Compte + " " + Montant(charge.Montant) + " au prorata " + FloatToStr(charge.Prorata.Dividende.EnDouble()) +
         "/" + FloatToStr(charge.Prorata.Diviseur.EnDouble()) + ", constaté d'avance " +
         Montant(charge.MontantConstateAvance) + " ; écriture " + std::to_string(ecriture.Nombre) + " lignes, " +
         Montant(ecriture.Debit) + " (charges-constatees.txt)";
}

// Sets the adviser code, opens the declaration, adds the adviser as beneficiary with one fee, and
// generates the text file from the reopened declaration. The generated text is itself the report.
std::string DeclarerDAS2(const fs::path& Sorties) {
  TDataModuleBDDCompta& compta = DataModuleBDDCompta();
  TKELTable& parametre = *compta.TablePARAMETRE();
  // The parameter is written only when it differs, so a later run leaves the table alone.
  // MAJParametres follows Post so that it is called once the new value is in the table.
  if (parametre.FieldByName("PAR_ID_CONSEIL").AsString() != "CABDEMO") {
    parametre.Edit();
    parametre.FieldByName("PAR_ID_CONSEIL").SetAsString("CABDEMO");
    parametre.Post();
    compta.MAJParametres();
  }
  TDas2 das2;
  // Has to come after the adviser code is set: the card searched for just below is expected to
  // exist once the declaration has been opened.
  das2.Ouvrir();
  int32_t carte = -1;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TIER_CODE FROM TIERS WHERE CPT_CODE = \"FCABINET\"");
    if (!q->Eof()) carte = q->FieldByName("TIER_CODE").AsInteger();
  }
  if (carte < 0) throw EKELException("kel_demo", "L'assistant DAS2 n'a pas fait la fiche du conseil CABDEMO (FCABINET)");
  if (!das2.AjouterBeneficiaire(carte, ""))
    throw EKELException("kel_demo", "Le conseil CABDEMO ne peut pas être un bénéficiaire de la DAS2");
  TLigneSaisieDas2 honoraires;
  honoraires.Date = EncodeDate(2024, 12, 15);
  honoraires.Lib = "Honoraires tenue et bilan 2024";
  honoraires.Mt = Currency::DepuisEntier(3600);
  // The list holds this single fee, and the bounds passed are the declaration's own period rather
  // than fixed dates.
  EnregistrerSaisieDas2(carte, "", {honoraires}, nullptr, TEnteteSaisieDas2{}, das2.Perdeb(), das2.Perfin());
  // Opened again so that the beneficiaries and the text below are built from the fee just stored.
  das2.Ouvrir();

  const TCorrespondantDAS2 correspondant{"Cabinet de démonstration", "0478000000", "contact@cabinet-demo.fr", "987654324"};
  const TGenerationDAS2 generation = GenererTexteDAS2(das2, correspondant);
  // Errors are reported before the empty text is tested, so a refused declaration shows its cause
  // instead of "no beneficiary".
  if (!generation.Erreurs.empty()) throw EKELException("kel_demo", "DAS2 refusée : " + generation.Erreurs.front());
  if (generation.Texte.empty()) throw EKELException("kel_demo", "DAS2 : aucun bénéficiaire déclaré");
  EcrireSortie(Sorties / "das2.txt", generation.Texte);
  Currency total;
  // Adds up every beneficiary of the declaration, so the total exceeds the fee entered above if
  // the dossier has others.
  for (const TBeneficiaireDas2& b : das2.Beneficiaires()) total = total + b.Montant;
  long long enregistrements = 0;
  // The comparison is worth 1 for a line break and 0 otherwise, so the sum is the number of lines
  // ended by one. A last line without a break would not be counted.
  for (char c : generation.Texte) enregistrements += c == '\n';
  return das2.Titre() + ", " + std::to_string(generation.NbBeneficiaires) + " bénéficiaire(s), honoraires " + Montant(total) +
         ", fichier EDI-DAS2 de " + std::to_string(enregistrements) + " enregistrements (das2.txt)";
}

// Takes turnover and value added from the ledger, stores them as the first input column, lets the
// input functions complete the rest, then computes and stores the contributions. The table
// CET_CVAE is emptied first, so any earlier input is replaced.
std::string CalculerCVAE(const fs::path& Sorties) {
  Currency chiffreAffaires, consommations;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N FROM BALANCE WHERE CPT_CODE LIKE \"70%\" OR "
                                                 "CPT_CODE LIKE \"60%\" OR CPT_CODE LIKE \"61%\" OR CPT_CODE LIKE \"62%\"");
    for (q->First(); !q->Eof(); q->Next()) {
      const Currency solde = q->FieldByName("BAL_CRE_N").AsCurrency() - q->FieldByName("BAL_DEB_N").AsCurrency();
      // Balances are credit minus debit, so an expense comes out negative and subtracting it makes
      // the consumption positive. Sales of 1,000 and purchases of 300 give a turnover of 1,000, a
      // consumption of 300 and a value added of 700.
      if (q->FieldByName("CPT_CODE").AsString().rfind("70", 0) == 0)
        chiffreAffaires = chiffreAffaires + solde;
      else
        consommations = consommations - solde;
    }
  }
  // The first column as typed in the frame, the others empty.
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CET_CVAE");
  {
    // Passing the amounts as parameters avoids writing decimals into the SQL text, where their
    // format would matter.
    auto q = KELBdd::CreerRequete("DB_D_REVISION", "INSERT INTO CET_CVAE (CVAE_CA_N1, CVAE_VA_N1) VALUES (:CA, :VA)", false);
    q->ParamByName("CA").SetAsCurrency(chiffreAffaires);
    q->ParamByName("VA").SetAsCurrency(chiffreAffaires - consommations);
    q->ExecSQL();
  }
  // Comes after the insert because it completes the row just created.
  CompleterZerosCVAE();
  // Twelve months of turnover and of period in every column, as the frame's month edits give them.
  EnregistrerNbMoisCVAE({"12", "12", "12"}, {"12", "12"});
  // Read only once the amounts, zeros and month counts are all stored, since the calculation sees
  // nothing but these inputs.
  const TEntreesCVAE entrees = LireEntreesCVAE(true);
  // The kel:: prefix is needed to name the calculation plainly: inside this namespace the
  // unqualified name first finds the present function, which has the same name.
  const TCalculCVAE calcul = kel::CalculerCVAE(entrees);
  EnregistrerCotisationsCVAE(calcul);
  std::string rapport = "CVAE du dossier DEMO\nAnnée;CA;VA;CA de référence;VA retenue;Taux;Cotisation;Cotisation totale\n";
  // Inputs and results are two parallel lists: index k must mean the same column in both.
  for (size_t k = 0; k < calcul.Colonnes.size(); ++k) {
    const TColonneCVAE& c = entrees.Colonnes[k];
    const TResultatCVAE& r = calcul.Colonnes[k];
    rapport += std::to_string(c.Annee) + ";" + Montant(c.CA) + ";" + Montant(c.VA) + ";" + Montant(r.CARef) + ";" +
               Montant(r.VARetenu) + ";" + TexteTauxImpositionCVAE(r.TauxImposition) + ";" + Montant(r.Cotisation) + ";" +
               Montant(r.CotisTotal) + "\n";
  }
  EcrireSortie(Sorties / "cvae.txt", rapport);
  // Column 0 is the one filled from the ledger, so the summary describes that year only.
  const TResultatCVAE& r = calcul.Colonnes[0];
  return std::to_string(entrees.Colonnes[0].Annee) + " CA de référence " + Montant(r.CARef) + ", valeur ajoutée retenue " +
         Montant(r.VARetenu) + ", taux " + TexteTauxImpositionCVAE(r.TauxImposition) + " %, cotisation totale " +
         Montant(r.CotisTotal) + " (cvae.txt)";
}

// Makes sure the sample car is on file, runs the tax calculation over the dossier's periods and
// reads the result from the temporary table it fills.
std::string CalculerTaxesVehicules(const fs::path& Sorties) {
  const std::string immatriculation = "GH-308-DM";
  bool present = false;
  // The car is added only when its registration is not found, so repeated runs create no
  // duplicate. A car already on file keeps its stored values, even if they differ from those
  // below.
  for (const TFicheVehiculeTVTS& v : VehiculesTVTS(false)) present = present || v.Immat == immatriculation;
  if (!present) {
    TFicheVehiculeTVTS v;
    v.Immat = immatriculation;
    v.Marque = "Peugeot 308";
    v.Genre = "VP";
    v.Energie = "E";
    v.Puissance = 6;
    v.CO2 = 105;
    v.DatePremier = v.DatePremierFrance = EncodeDate(2023, 3, 15);
    v.Ent[0] = EncodeDate(2024, 1, 1);
    // The emission and registration data must be filled in before this call, and the class is
    // determined after it, from the completed record.
    GererWLTP(v, TEtatLigneTVTS::Insertion);
    v.Classe = DeterminerClasse(v);
    // Two separate barriers: the input check here, then the save, which can refuse as well. An
    // empty optional means accepted in both cases.
    if (const std::optional<TRefusTVTS> refus = VerifierSaisieTourisme(v))
      throw EKELException("kel_demo", "Véhicule " + immatriculation + " refusé : " + refus->Message);
    if (const std::optional<TRefusTVTS> refus = EnregistrerVehiculeTVTS(v))
      throw EKELException("kel_demo", "Véhicule " + immatriculation + " refusé : " + refus->Message);
  }
  // Must run before the query below, which reads the table of its results.
  CalculerTVTS(PeriodesTVTSDossier());
  std::string rapport = "Taxes sur les véhicules de sociétés du dossier DEMO\n"
                        "Immatriculation;Du;Au;Jours;CO2;Classe;Tarif CO2;Tarif air;Montant\n";
  Currency total2024;
  int32_t vehicules = 0;
  auto q = KELBdd::CreerRequete("DB_TEMP", "SELECT TMP_TVTS_IMMAT, TMP_TVTS_DEB, TMP_TVTS_FIN, TMP_TVTS_NB_JOUR, TMP_TVTS_CO2, "
                                           "TMP_TVTS_CLASSE, TMP_TVTS_TARIF, TMP_TVTS_TARIFAIR, TMP_TVTS_MONTANT_TOTAL FROM TMP_TVTS "
                                           "ORDER BY TMP_TVTS_IMMAT, TMP_TVTS_DEB");
  for (q->First(); !q->Eof(); q->Next()) {
    const TDateTime deb = q->FieldByName("TMP_TVTS_DEB").AsDateTime();
    const Currency montant = q->FieldByName("TMP_TVTS_MONTANT_TOTAL").AsCurrency();
    rapport += q->FieldByName("TMP_TVTS_IMMAT").AsString() + ";" + DateToStr(deb) + ";" +
               DateToStr(q->FieldByName("TMP_TVTS_FIN").AsDateTime()) + ";" +
               std::to_string(q->FieldByName("TMP_TVTS_NB_JOUR").AsInteger()) + ";" +
               std::to_string(q->FieldByName("TMP_TVTS_CO2").AsInteger()) + ";" + q->FieldByName("TMP_TVTS_CLASSE").AsString() +
               ";" + Montant(q->FieldByName("TMP_TVTS_TARIF").AsCurrency()) + ";" +
               Montant(q->FieldByName("TMP_TVTS_TARIFAIR").AsCurrency()) + ";" + Montant(montant) + "\n";
    // Every row goes into the report, but only those starting in 2024, first and last day
    // included, go into the summary. A row starting on 31 December 2023 is printed without being
    // added.
    if (deb >= EncodeDate(2024, 1, 1) && deb <= EncodeDate(2024, 12, 31)) {
      ++vehicules;
      total2024 = total2024 + montant;
    }
  }
  EcrireSortie(Sorties / "vehicules.txt", rapport);
  return "2024 : " + std::to_string(vehicules) + " véhicule(s), taxes " + Montant(total2024) + " (vehicules.txt)";
}

// Goes through the allocation in the order a user would: settings and decision date, legal
// reserve, dividends and their partners, then a second load on which the entry is prepared. Each
// stage stores its values in the dossier and the next one reads them there, so the stages can't be
// swapped.
std::string AffecterResultat(const fs::path& Sorties) {
  const TDateTime decision = EncodeDate(2025, 6, 30);
  const Currency dividendes = Currency::DepuisEntier(6000);
  const std::string journal = "OD", compteReserve = "106100";
  const auto montant = [](Currency M) { return M == MontantNonRenseigne ? std::string() : Montant(M); };
  // The groupings are the firm's booklet parameters: the booklet bases open for the allocation only.
  const TBasesPlaquetteOuvertes plaquette;

  // The settings window: the journal chosen and the accounts of its group boxes saved; then the decision date
  // typed and left, its check first. A date after the exercise end asks whether to clear what was entered: No.
  if (!KELBdd::ExisteClause("DB_D_COMPTA", "JOURNAL", "WHERE JNL_CODE = \"" + journal + "\" AND (JNL_NATURE = 4 OR JNL_NATURE = 5)"))
    throw EKELException("kel_demo", "Le dossier DEMO n'a pas de journal d'opérations diverses " + journal);
  EcrireJournalAR(journal);
  // Pairs of parameter field and account. Retained earnings and the year's result each need two
  // accounts, one for either sign: 119000 and 129000 for losses, 110000 and 120000 for profits.
  const std::pair<const char*, const char*> comptes[] = {{"AR_RAN_DEB", "119000"},      {"AR_RAN_CRE", "110000"},
                                                         {"AR_RESULT_EX_PER", "129000"}, {"AR_RESULT_EX_BEN", "120000"},
                                                         {"AR_IMP_TAXE_ASS", "442400"},  {"AR_IMP_TAXE_ASS_2019", "442400"}};
  for (const auto& [champ, compte] : comptes) EcrireValeurDossierCompte("AR_PARAM", champ, compte);
  // The check returns a message, empty when the date is accepted; the date is stored only in that
  // case.
  const std::string date = ControlerDateDecisionAR(decision, true, DebutExercice(), FinExercice());
  if (!date.empty()) throw EKELException("kel_demo", date);
  EcrireDateDecisionAR(decision);

  TGenerationES groupements;
  std::string avertissement;
  // This first load serves to obtain the computed result. Its warning and its sums to verify are
  // not tested here but after the second load, once the reserve and dividends are stored.
  TResultatChargementAR chargement = ChargerAffectationAR(groupements, decision, avertissement);
  const Currency resultat = chargement.Montants.Calcule[PositionRefAR("AR2")];
  // The marker for "no amount" is tested on its own as well as the sign, so that it is never taken
  // for a profit.
  if (resultat == MontantNonRenseigne || resultat <= Currency())
    throw EKELException("kel_demo", "Le résultat de l'exercice du dossier DEMO n'est pas un bénéfice : " + montant(resultat));

  // The legal reserve's detail screen: its account added through the add-account window's check when the chart
  // and the saved lines lack it, 5 % of the profit entered on it, the screen closed (lines and total stored).
  const Currency reserve = KELFormater::ArrondiMonnetaire(resultat.EnDouble() * 0.05);
  {
    const char* const table = "TMP_AR_DEMO";
    // The detail's rows live in the temporary base, which the statements reach directly.
    TKELDataBase& temp = *TKELDataBase::ChercherDataBase("DB_TEMP");
    const KELValSQL& lit = KELValSQLJet::Instance();
    OuvrirDetailAR(table, "AR_RESERVE_LEGAL", "AR4", false, groupements);
    // Read before anything is saved, so that a comment already present can be written back at the
    // end of the block instead of the default text.
    const std::string commentaire = CommentaireDetailAR("AR4");
    std::vector<std::string> existants;
    for (auto q = KELBdd::CreerRequete("DB_TEMP", std::string("SELECT COMPTE FROM ") + table); !q->Eof(); q->Next())
      existants.push_back(q->FieldByName("COMPTE").AsString());
    // The account is added only if the detail doesn't list it yet, after a check against the
    // account prefixes of the grouping's formula and the accounts already listed.
    if (std::find(existants.begin(), existants.end(), compteReserve) == existants.end()) {
      const std::string refus =
          ControlerCompteAjouteAR(compteReserve, PrefixesFormuleAR(FormuleRegroupementAR("AR_RESERVE_LEGAL")), existants);
      if (!refus.empty()) throw EKELException("kel_demo", refus);
      // The new row takes the last number plus 1000, so after a last row numbered 3000 it becomes
      // 4000 and sorts behind it.
      KELBdd::ExecuterSQL(temp, Format("INSERT INTO %s (VRE_NUM, DETAIL, COMPTE, INTITULE) VALUES (%d, TRUE, %s, %s)", table,
                                       DernierNumeroDetailAR(table) + 1000, lit.Texte(compteReserve), lit.Texte("Réserve légale")));
    }
    KELBdd::ExecuterSQL(temp, Format("UPDATE %s SET MT_SAISIE = %s WHERE COMPTE = %s", table, KELValSQL::Monnaie(reserve),
                                     lit.Texte(compteReserve)));
    const Currency calcule = TotalCalculeDetailAR(table);
    EnregistrerDetailAR("AR4", table);
    // Both the entered and the calculated total are handed over, and the function decides from
    // them which entered amount the grouping keeps.
    EcrireValeurRegroupement("AR_RESERVE_LEGAL", MontantSaisiAConserverAR("AR_RESERVE_LEGAL", TotalDetailAR(table, false), calcule));
    EnregistrerCommentaireAR("AR4", commentaire.empty() ? "5 % du bénéfice de l'exercice" : commentaire);
  }

  // The dividends to distribute typed and left, then the distribution button: the distribution of the decision
  // date found or made with that amount, its payment date and social levies as typed in its window, the partners
  // not yet in it retrieved, their shares brought in step; the "AR12" line rewritten afterwards.
  EnregistrerDividendesADistribuerAR(dividendes);
  // This code identifies the distribution in all the steps that follow, from its payment date to
  // the check of the shares.
  const int32_t distribution = CodeDistributionDividende(decision, dividendes);
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "UPDATE DIVIDENDE SET DIV_PAIEMENT = :P, DIV_PRVT_SOCIAUX = :S WHERE DIV_CODE = :C",
                                  false);
    q->ParamByName("P").SetAsDateTime(decision);
    q->ParamByName("S").SetAsFloat(17.2);
    q->ParamByName("C").SetAsInteger(distribution);
    q->ExecSQL();
  }
  std::vector<int32_t> presents, usufruitiersPresents;
  // A displayed line stands for a partner when UsuCode is 0 and for a usufructuary otherwise.
  // AssCode 3 with UsuCode 0 records 3 among the partners; AssCode 3 with UsuCode 7 records 7
  // among the usufructuaries.
  for (const TLigneDistribAffichee& l : LignesDistributionAffichees(distribution))
    (l.UsuCode == 0 ? presents : usufruitiersPresents).push_back(l.UsuCode == 0 ? l.AssCode : l.UsuCode);
  std::vector<int32_t> associes, usufruitiers;
  RepartirSelectionAssocies(AssociesASelectionner(presents, usufruitiersPresents), associes, usufruitiers);
  // Those already present were given to the selection, so on a later run there may be nothing to
  // add and the call is skipped.
  if (!associes.empty() || !usufruitiers.empty()) AjouterLignesDividende(distribution, associes, usufruitiers, decision);
  SynchroniserLignesDistribution(distribution);
  RemplacerLigneDividendesAR(dividendes);
  // The shares must add up exactly to the amount distributed; a rounding difference of one cent
  // between partners would stop here, before the entry is prepared.
  if (TotalAttribueDistribution(distribution) != dividendes)
    throw EKELException("kel_demo", "Dividendes attribués aux associés : " + Montant(TotalAttribueDistribution(distribution)) +
                                        " pour " + Montant(dividendes) + " à distribuer");

  // The window loaded again, nothing left to check; the entry as the assistant proposes it.
  chargement = ChargerAffectationAR(groupements, decision, avertissement);
  if (!avertissement.empty()) throw EKELException("kel_demo", avertissement);
  if (chargement.NbSomVerif > 0) throw EKELException("kel_demo", MessageVerificationSommes(chargement.NbSomVerif));
  // A reference into chargement, taken after its last assignment; assigning chargement again would
  // change the figures behind m.
  const TMontantsAR& m = chargement.Montants;
  const std::string libelle = LibBeneficePerteAR(AnneeResultatAR(FinExercice(), decision), m.Calcule[2]);
  TGenererEcritureAssistant gen;
  gen.MultiEcriture = true;
  gen.CreerTableTemporaire();
  // An EGestion raised while the entry is prepared is turned into the exception type used by the
  // other checks, with its message kept.
  try {
    PreparerEcritureAR(gen, m, decision, journal, libelle, &groupements);
  } catch (const EGestion& e) {
    throw EKELException("kel_demo", e.Message());
  }
  const TLignesProposees ecriture = LignesProposees(gen);
  if (ecriture.Debit != ecriture.Credit) throw EKELException("kel_demo", "Écriture d'affectation du résultat déséquilibrée");

  std::string rapport = "Affectation du résultat " + libelle + " du dossier DEMO, décision du " + DateToStr(decision) +
                        "\nLigne;Regroupement;Libellé;Calculé;Saisi\n";
  // Line positions start at 1 while the reference table starts at 0, hence the i - 1.
  for (int32_t i = 1; i <= NbLignesAR; ++i) {
    const ar::TRefRegroup& r = RefRegroupAR[static_cast<size_t>(i - 1)];
    // The "AR12" line is a special case: its entered amount comes from the dividends to
    // distribute, and its calculated column is left empty.
    const Currency saisi = i == PositionRefAR("AR12") ? m.DividendesADistribuer : m.Saisi[i];
    rapport += std::string(r.Ref) + ";" + r.RegCode + ";" + LibelleRegroupementAR(r.RegCode) + ";" +
               (i == PositionRefAR("AR12") ? std::string() : montant(m.Calcule[i])) + ";" + montant(saisi) + "\n";
  }
  rapport += "Associé;Compte;Brut;Prélèvements;Net\n";
  const std::vector<TLigneDistribAR> lignes = PreparerDistributionAR(decision);
  Currency nets, prelevements;
  for (const TLigneDistribAR& l : lignes) {
    // MtRetenu is the net amount and MtPreRetenu the levies, so the gross amount is their sum:
    // 828.00 net and 172.00 of levies are printed as 1,000.00.
    nets = nets + l.MtRetenu;
    prelevements = prelevements + l.MtPreRetenu;
    rapport += l.Nom + ";" + l.CptAss + ";" + Montant(l.MtRetenu + l.MtPreRetenu) + ";" + Montant(l.MtPreRetenu) + ";" +
               Montant(l.MtRetenu) + "\n";
  }
  rapport += "Écriture proposée;Journal;Date;Compte;Débit;Crédit;Libellé\n" + ecriture.Texte;
  EcrireSortie(Sorties / "affectation-resultat.txt", rapport);
  // The reserve is taken from the entered amounts, because it was typed in, while the amount
  // carried forward is taken from the calculated ones.
  return libelle + " décidée le " + DateToStr(decision) + " : résultat " + Montant(resultat) + ", réserve légale " +
         montant(m.Saisi[PositionRefAR("AR4")]) + ", dividendes " + Montant(m.DividendesADistribuer) + " à " +
         std::to_string(lignes.size()) + " associé(s) (nets " + Montant(nets) + ", prélèvements " + Montant(prelevements) +
         "), report à nouveau " + montant(m.Calcule[PositionRefAR("AR15")]) + " ; écriture " + std::to_string(ecriture.Nombre) +
         " lignes, " + Montant(ecriture.Debit) + " (affectation-resultat.txt)";
}

}  // namespace kel::demo
