// The paid-leave provision assistant (see ProvisionsCP.h).
#include "yearend/payrollassistants/ProvisionsCP.h"

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/payroll/PaieExterne.h"
#include "yearend/payrollassistants/ColonnesPaie.h"

namespace kel {

// Computes the paid-leave provisions of PROVCP_SAL and turns them into a year-end entry and a
// printed table. The accounts and the calculation mode come from PROVCP_CPT, where a firm's value
// can stand in for the dossier's; the global rates come from the dossier's row and serve the
// employees whose own rate is 0. Totals, entry and print read the column set chosen by
// ColonnesPaie, while saving the mode recomputes the columns without suffix. The order of this
// array is shared by ComptesCP, the settings' save and the entry: each pair holds a debit account,
// then its credit account.
const std::array<const char*, 6> ColonnesComptesCP = {"PROVCP_CP_1", "PROVCP_CP_2", "PROVCP_CS_1",
                                                       "PROVCP_CS_2", "PROVCP_CF_1", "PROVCP_CF_2"};

namespace {

constexpr const char* Rev = "DB_D_REVISION";
// The settings are read and written through this same filter, so a value saved is compared with
// the firm's row it would later be read from.
TFiltreCabinet FiltrePlan() { return TFiltreCabinet{"PROVCP_UTIL_NPC", DossierSousNPC(), true}; }
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
std::string Nombre(double V) { return KELValSQL::Double(V); }
// Guarantees the row that the updates of PROVCP_CPT rely on: they have no WHERE clause and would
// change nothing in an empty table. The mode starts at -1, which leaves the choice to the firm's
// value.
void LigneParametres() {
  if (KELBdd::CompterNbEnregTable(Rev, "PROVCP_CPT") == 0) KELBdd::ExecuterSQL(Rev, "INSERT INTO PROVCP_CPT (PROVCP_GEST_CALC) VALUES (-1)");
}
std::string MontantEdition(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// An employee without any rate shows a blank cell rather than a zero percentage.
std::string TauxEdition(double T) { return T > 0 ? MontantEdition(Currency::DepuisDouble(T)) + " %" : std::string(); }

}  // namespace

std::array<std::string, 6> ComptesCP() {
  std::array<std::string, 6> c;
  for (size_t i = 0; i < c.size(); ++i) c[i] = LireValeurDossierCompte("PROVCP_CPT", ColonnesComptesCP[i], nullptr, FiltrePlan());
  return c;
}

// Reads the firm's value directly, even when the dossier has an account of its own.
std::string RacineChargesFiscalesCP() { return Trim(LireValeurCabinetTexte("PROVCP_CPT", "PROVCP_CF_2", nullptr, FiltrePlan())); }

int32_t ModeCalculCP() { return LireValeurDossierEntier("PROVCP_CPT", "PROVCP_GEST_CALC", nullptr, FiltrePlan()); }

std::string TitreProvisionsCP() {
  switch (ModeCalculCP()) {
    case 0: return "Provisions pour congés payés (en jours ouvrés)";
    case 1: return "Provisions pour congés payés (en jours ouvrables)";
    // Reached by any mode other than 0 and 1, such as -1 when no mode is set.
    default: return "Provisions pour congés payés";
  }
}

// Looks at the dossier's row only, without falling back on the firm's; a missing row or a NULL
// rate gives 0.
double TauxGlobalCP(bool Social) {
  auto q = KELBdd::CreerRequete(Rev, "SELECT PROVCP_TAUX_CS, PROVCP_TAUX_CF FROM PROVCP_CPT");
  if (q->Eof()) return 0;
  return MontantPaie(*q, Social ? "PROVCP_TAUX_CS" : "PROVCP_TAUX_CF").EnDouble();
}

void EcrireTauxGlobauxCP(double Social, double Fiscal) {
  LigneParametres();
  KELBdd::ExecuterSQL(Rev, Format("UPDATE PROVCP_CPT SET PROVCP_TAUX_CS = %s, PROVCP_TAUX_CF = %s", Nombre(Social).c_str(), Nombre(Fiscal).c_str()));
}

void EcrireTauxGlobalCP(bool Social, double Taux) {
  LigneParametres();
  KELBdd::ExecuterSQL(Rev, Format("UPDATE PROVCP_CPT SET %s = %s", Social ? "PROVCP_TAUX_CS" : "PROVCP_TAUX_CF", Nombre(Taux).c_str()));
}

// The settings are saved in every case; the recomputation runs only from the calculation-mode view
// and when there are employees.
void EnregistrerParametresCP(const std::array<std::string, 6>& Comptes, int32_t Mode, bool VueModeCalcul) {
  for (size_t i = 0; i < Comptes.size(); ++i) EcrireValeurDossierCompte("PROVCP_CPT", ColonnesComptesCP[i], Trim(Comptes[i]), FiltrePlan());
  EcrireValeurDossierEntier("PROVCP_CPT", "PROVCP_GEST_CALC", Mode, FiltrePlan());
  if (!VueModeCalcul || KELBdd::CompterNbEnregTable(Rev, "PROVCP_SAL") == 0) return;
  // Taken from the mode just chosen in the dialog rather than read back through ModeCalculCP.
  const int32_t diviseur = DiviseurCP(Mode);
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // Columns without suffix: the "_NP1" set keeps its provisions.
  auto q = KELBdd::CreerRequete(Rev, "SELECT PROVCP_CODE_SAL, PROVCP_SALAIRE, PROVCP_DROITS FROM PROVCP_SAL");
  for (; !q->Eof(); q->Next()) {
    // A row without salary holds a provision recovered from the payroll's day values: it has nothing to recompute
    // from and keeps it, as the employee window does.
    if (MontantPaie(*q, "PROVCP_SALAIRE") == Currency()) continue;
    // A salary of 2600 and 10 days give 1181.8182 with divisor 22 and 1000 with divisor 26. The
    // four decimals are kept here, whereas ProvisionSalarieCP rounds to the dossier's decimals.
    const Currency p = Currency::DepuisDouble(MontantPaie(*q, "PROVCP_SALAIRE").EnDouble() / diviseur * MontantPaie(*q, "PROVCP_DROITS").EnDouble());
    KELBdd::ExecuterSQL(Rev, Format("UPDATE PROVCP_SAL SET PROVCP_PROV = %s WHERE PROVCP_CODE_SAL = %s", Nombre(p.EnDouble()).c_str(),
                                    Jet().Texte(TextePaie(*q, "PROVCP_CODE_SAL")).c_str()));
  }
  // The query is released before the write block ends.
  q.reset();
  bloc.Terminer();
}

// The global rates are not part of the reset and keep their values.
void RetablirParametresCP() {
  LigneParametres();
  KELBdd::ExecuterSQL(Rev, "UPDATE PROVCP_CPT SET PROVCP_CP_1 = '', PROVCP_CP_2 = '', PROVCP_CS_1 = '', PROVCP_CS_2 = '', PROVCP_CF_1 = '', "
                           "PROVCP_CF_2 = '', PROVCP_GEST_CALC = -1");
}

// Not a pure read: without employees it also writes the global rates, so that rates left from
// removed employees do not apply to the next ones.
TTotauxCP TotauxCP() {
  TTotauxCP t;
  if (KELBdd::CompterNbEnregTable(Rev, "PROVCP_SAL") == 0) {
    EcrireTauxGlobauxCP(0, 0);
    return t;
  }
  const std::string s = ColonnesPaie().SufEnCours;
  auto q = KELBdd::CreerRequete(Rev, Format("SELECT PROVCP_SALAIRE%s AS SAL, PROVCP_PROV%s AS PROV FROM PROVCP_SAL", s.c_str(), s.c_str()));
  for (; !q->Eof(); q->Next()) {
    // Each amount is rounded before it is added, so the total matches the rounded amounts of the
    // rows: with two decimals, 10.004 twice gives 20.00, not 20.01.
    t.Salaires += KELFormater::ArrondiMonnetaire(MontantPaie(*q, "SAL"));
    t.Provisions += KELFormater::ArrondiMonnetaire(MontantPaie(*q, "PROV"));
  }
  return t;
}

Currency ProvisionSalarieCP(Currency Salaire, Currency Droits, int32_t Mode, Currency Actuelle) {
  // Without a salary there is nothing to compute from, and the formula would wipe out a provision
  // recovered from the payroll.
  if (Salaire == Currency()) return Actuelle;
  return KELFormater::ArrondiMonnetaire(Salaire.EnDouble() / DiviseurCP(Mode) * Droits.EnDouble());
}

// The "#" that starts the code is what protects this employee from EcraserSalariesPaieCP. The flag
// for personal rates starts false, as no rate is stored yet.
std::string AjouterSalarieCP(const std::string& Nom) {
  const std::string code = NouveauCodeSalarie("PROVCP_SAL", "PROVCP_CODE_SAL");
  KELBdd::ExecuterSQL(Rev, Format("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_TX_PERS) VALUES (%s, %s, %s)",
                                  Jet().Texte(code).c_str(), Jet().Texte(Nom).c_str(), Jet().Booleen(false).c_str()));
  return code;
}

// One rate other than 0 is enough to set the flag, and both at 0 clear it. It reads the stored
// row, so the rates must be saved before the call.
void MarquerTauxPersonnelCP(const std::string& Code) {
  const std::string s = ColonnesPaie().SufEnCours;
  auto q = KELBdd::CreerRequete(Rev, Format("SELECT PROVCP_TAUX_CS%s AS CS, PROVCP_TAUX_CF%s AS CF FROM PROVCP_SAL WHERE PROVCP_CODE_SAL = %s",
                                            s.c_str(), s.c_str(), Jet().Texte(Code).c_str()));
  if (q->Eof()) return;
  const bool perso = MontantPaie(*q, "CS") != Currency() || MontantPaie(*q, "CF") != Currency();
  q.reset();
  KELBdd::ExecuterSQL(Rev, Format("UPDATE PROVCP_SAL SET PROVCP_TX_PERS = %s WHERE PROVCP_CODE_SAL = %s", Jet().Booleen(perso).c_str(),
                                  Jet().Texte(Code).c_str()));
}

std::string ValiderModeRecuperationCP(bool DernierSalaire, TDateTime DateSaisie, bool TauxGlobal, bool Ecraser, TChoixRecupCP& Choix) {
  // Checked before Choix is touched. A date equal to the revision date is accepted, and in
  // provision mode the date typed is ignored.
  if (DernierSalaire && DateSaisie > DateRevision())
    return "Récupération impossible, la date saisie est postérieure à la date de révision";
  Choix.Mode = DernierSalaire ? TRecupMts::tSalaire : TRecupMts::tProvision;
  Choix.Date = DernierSalaire ? DateSaisie : DateRevision();
  Choix.TauxGlobal = TauxGlobal;
  Choix.Ecraser = Ecraser;
  if (DernierSalaire) {
    LigneParametres();
    KELBdd::ExecuterSQL(Rev, "UPDATE PROVCP_CPT SET PROVCP_GEST_CALC = -1");
  }
  // An empty message means the choice was accepted.
  return {};
}

// Mid counts from 1 in Jet SQL, so this compares the first character of the code.
void EcraserSalariesPaieCP() { KELBdd::ExecuterSQL(Rev, "DELETE * FROM PROVCP_SAL WHERE (Mid([PROVCP_CODE_SAL],1,1) <> \"#\")"); }

// Reads the employees, adds up three totals, then writes a debit and a credit line for each. Gen
// is only partly filled when the result is false, so it must not be generated from in that case.
bool PreparerEcritureCP(TGenererEcritureAssistant& Gen, bool GenAuto, std::string& Message) {
  const TColonnesPaie c = ColonnesPaie();
  Gen.SousTitre = "Provisions pour congés payés";
  Gen.MultiEcriture = false;
  auto q = KELBdd::CreerRequete(Rev, AvecSuffixes("SELECT PROVCP_CODE_SAL, PROVCP_TAUX_CS%0:s, PROVCP_TAUX_CF%0:s, PROVCP_PROV%0:s FROM PROVCP_SAL",
                                                  c.SufEnCours));
  if (q->Eof()) {
    Message = GenAuto ? "Il n'y a pas d'écriture à générer !" : "Il n'existe aucune écriture à éditer.";
    return false;
  }
  int32_t an = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), an, mois, jour);
  // The entry takes the year and month of the revision date; the day goes on each line below.
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), true, ReferenceEcrCP);
  const double cs = TauxGlobalCP(true), cf = TauxGlobalCP(false);
  Currency p, s, f;
  for (; !q->Eof(); q->Next()) {
    const Currency prov = MontantPaie(*q, "PROVCP_PROV" + c.SufEnCours);
    p = KELFormater::ArrondiMonnetaire(p + prov);
    // Charges are rounded employee by employee: a provision of 1181.82 at 45 gives 531.819, added
    // as 531.82. An employee's rate of 0 is replaced by the global one.
    s += KELFormater::ArrondiMonnetaire(prov.EnDouble() * TauxPaie(MontantPaie(*q, "PROVCP_TAUX_CS" + c.SufEnCours).EnDouble(), cs) / 100);
    f += KELFormater::ArrondiMonnetaire(prov.EnDouble() * TauxPaie(MontantPaie(*q, "PROVCP_TAUX_CF" + c.SufEnCours).EnDouble(), cf) / 100);
  }
  q.reset();
  const std::array<std::string, 6> comptes = ComptesCP();
  struct TPaire {
    Currency Total;
    const char* Debit;
    const char* Credit;
    size_t Compte;
  };
  // The last number is the index of the debit account in ColonnesComptesCP, the credit account
  // being the next one: 2 stands for PROVCP_CS_1 and PROVCP_CS_2.
  for (const TPaire& paire : {TPaire{p, "Congés payés", "Dettes provisionnées sur C.P.", 0}, TPaire{s, "Charges sociales", "Charges sociales sur C.P.", 2},
                              TPaire{f, "Impôts, taxes, versements assimilés", "Charges fiscales sur C.P.", 4}}) {
    // A zero total adds no line, so a dossier without fiscal charges gets two pairs instead of
    // three. Both lines of a pair carry the same total, which keeps the entry balanced.
    if (paire.Total == Currency()) continue;
    Gen.AjouterLigne(jour, "", paire.Debit, paire.Total, Currency(), comptes[paire.Compte], "", 0, "", "", -1);
    Gen.AjouterLigne(jour, "", paire.Credit, Currency(), paire.Total, comptes[paire.Compte + 1], taoChargeAPayer, coProvisionsCP, paire.Total,
                     false, 0, 0, "", 0, "", false, "");
  }
  // The sum of the three totals, handed over even when it is 0. The period follows the column set:
  // 10 after the exercise end, 0 otherwise.
  Gen._AjouterExtraComptable("SZT", c.PeriodeExtraComptable, p + s + f, "");
  // Searches by the reference given to InitEcriture; both must stay the same constant for an entry
  // generated earlier to be found.
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceEcrCP, true);
  Gen.SetFctCode("RGCP");
  Gen.SetCodeORI(coProvisionsCP);
  Gen.SetTitreRapprochement("Rapprochement (O.R.I. : Provisions pour congés payés)");
  return true;
}

std::unique_ptr<TORIGenRetour> GenererEcritureCPAuto(bool SaisieAnaAuto) {
  TGenererEcritureAssistant gen;
  std::string message;
  // The true selects the message meant for generation rather than the one for printing.
  const bool prepare = PreparerEcritureCP(gen, true, message);
  return gen.GenererAutoOuMessage(prepare, SaisieAnaAuto, message);
}

// The columns, the cells of each row and the totals are three parallel lists of twelve, so a
// column added to one must be added to the others at the same place.
TEditionTableau EditionProvisionsCP() {
  const TColonnesPaie c = ColonnesPaie();
  TEditionTableau e;
  e.Titre = "Provisions pour congés à payer";
  e.Paysage = true;
  e.Cabinet = RaisonSocialeCabinet();
  e.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  e.EnTetes = {"Au " + DateToStr(DateRevision())};
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  // The flag is true for the two figure columns, "Jours" and the one starting with "B", and false
  // for the names.
  for (const char* t : {"Nom", "Prénom", "Jours", "Bruts  Mensuels"}) e.Colonnes.push_back({t, 24, std::string(t) == "Jours" || std::string(t)[0] == 'B'});
  e.Colonnes.push_back({"Mt. provision " + DateToStr(DateRevision()), 24, true});
  e.Colonnes.push_back({"Pourcentage CS", 20, true});
  e.Colonnes.push_back({"Charges sociales", 22, true});
  e.Colonnes.push_back({"Pourcentage CF", 20, true});
  e.Colonnes.push_back({"Charges fiscales", 22, true});
  e.Colonnes.push_back({"Montant prov./charges", 24, true});
  e.Colonnes.push_back({"Total provision", 24, true});
  e.Colonnes.push_back({"Total provision " + DateToStr(c.DatePrecedente), 24, true});
  const double gcs = TauxGlobalCP(true), gcf = TauxGlobalCP(false);
  const std::string& s = c.SufEnCours;
  const std::string prec = c.SufPrecedent;
  // The aliases hide the suffixes from the loop. After the exercise end, PROV reads
  // PROVCP_PROV_NP1 and PREC reads PROVCP_PROV; otherwise they read PROVCP_PROV and
  // PROVCP_PROV_NM1.
  auto q = KELBdd::CreerRequete(Rev, AvecSuffixes("SELECT PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE%0:s AS SAL, PROVCP_DROITS%0:s AS DR, "
                                            "PROVCP_PROV%0:s AS PROV, PROVCP_TAUX_CS%0:s AS CS, PROVCP_TAUX_CF%0:s AS CF, PROVCP_PROV%1:s AS PREC "
                                            "FROM PROVCP_SAL ORDER BY PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_CODE_SAL",
                                                  s, prec));
  std::array<Currency, 7> totaux{};
  for (; !q->Eof(); q->Next()) {
    const double tcs = TauxPaie(MontantPaie(*q, "CS").EnDouble(), gcs), tcf = TauxPaie(MontantPaie(*q, "CF").EnDouble(), gcf);
    const Currency brut = MontantPaie(*q, "SAL"), prov = MontantPaie(*q, "PROV"), prv = MontantPaie(*q, "PREC");
    // Charges keep four decimals and are summed that way, unlike the entry, which adds rounded
    // charges: two charges of 10.004 total 20.008 here and 20.00 there.
    const Currency mcs = ChargePaie(prov, tcs), mcf = ChargePaie(prov, tcf), charges = mcs + mcf, total = charges + prov;
    e.Lignes.push_back({TextePaie(*q, "PROVCP_NOM_SAL"), TextePaie(*q, "PROVCP_PRENOM_SAL"), MontantEdition(MontantPaie(*q, "DR")),
                        MontantEdition(brut), MontantEdition(prov), TauxEdition(tcs), MontantEdition(mcs), TauxEdition(tcf), MontantEdition(mcf),
                        MontantEdition(charges), MontantEdition(total), MontantEdition(prv)});
    // This order fixes the indexes used for the totals row: 0 is the gross salary and 6 the
    // previous provision.
    const std::array<Currency, 7> v{brut, prov, mcs, mcf, charges, total, prv};
    for (size_t i = 0; i < v.size(); ++i) totaux[i] += v[i];
  }
  // Days and rates are not added up, so their cells stay empty to keep the amounts under their
  // columns.
  e.Totaux = {"Total ", "", "", MontantEdition(totaux[0]), MontantEdition(totaux[1]), "", MontantEdition(totaux[2]), "",
              MontantEdition(totaux[3]), MontantEdition(totaux[4]), MontantEdition(totaux[5]), MontantEdition(totaux[6])};
  return e;
}

}  // namespace kel
