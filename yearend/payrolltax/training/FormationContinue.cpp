/*
 * Computes the training contribution of two year columns and books what is left to pay. Rates,
 * codes and choices come from FC_PARAM, entered amounts from FORMATION_CONTINUE, both in
 * DB_D_REVISION; a column suffix such as "_1" is appended to the field names to pick the year.
 * ChargerAssistantFC gathers settings and amounts and passes them to CalculerColonneFC,
 * ColonnesEcritureFC cuts the results down to what an entry needs, and GenererEcritureFC writes
 * it. The print repeats the reading and the computation itself. State is kept in the database
 * alone, so a setting must be written before a column is loaded.
 */
#include "yearend/payrolltax/training/FormationContinue.h"

#include <functional>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "yearend/framework/AnaCptCharge.h"

namespace kel {

namespace {

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

int32_t AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}

// NULL stays nullopt instead of becoming 0, because CalculerColonneFC treats an entered 0
// differently from nothing entered: a stored 0 in FC_MT_DU_N replaces the computed total.
std::optional<Currency> Montant(const TField& F) {
  if (F.IsNull()) return std::nullopt;
  return Currency::DepuisDouble(F.AsFloat());
}

// A code kept as a text in the dossier's row: its whole number, 0 when empty or not a number.
int32_t CodeDossier(const std::string& Colonne) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + Colonne + " FROM FC_PARAM");
  if (q->Eof() || q->FieldByName(Colonne).IsNull()) return 0;
  int32_t v = 0;
  return TryStrToInt(Trim(q->FieldByName(Colonne).AsString()), v) ? v : 0;
}

// The reader signals "set nowhere" with the marker MontantNonRenseigne. It is turned into 0 here
// so that it never enters a computation as if it were a rate.
Currency TauxParametre(const std::string& Colonne) {
  const Currency c = LireValeurDossierMontant("FC_PARAM", Colonne);
  return c == MontantNonRenseigne ? Currency() : c;
}

// The table is used as a single row: readers take the first row, and the updates carry no WHERE.
// Each call runs a new query, so a row inserted just before is seen.
std::unique_ptr<TKELQuery> RequeteFC() { return KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM FORMATION_CONTINUE"); }

const char* const MessageDateRevision =
    "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
const char* const MessageJournalRevision =
    "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";

}  // namespace

// Both operands are raw integers scaled by Echelle, so their product carries the scale twice;
// dividing by 100 × Echelle removes one scale and the percent together. The product of two 64-bit
// values can exceed 64 bits, hence the 128-bit arithmetic. Example: rate 1 on 100,000 gives 1,000.
Currency AppliquerTaux(Currency Taux, Currency M) {
  const __int128 n = static_cast<__int128>(Taux.Brut()) * M.Brut();
  const __int128 d = static_cast<__int128>(100) * Currency::Echelle;
  __int128 q = n / d;
  const __int128 r = n % d;
  // Integer division truncates towards zero, so a remainder of half the divisor or more moves the
  // quotient one unit away from zero, downwards for a negative product. A raw result of 2.5
  // becomes 3 and -2.5 becomes -3.
  if (2 * (r < 0 ? -r : r) >= d) q += n < 0 ? -1 : 1;
  return KELFormater::ArrondiMonnetaire(Currency::DepuisBrut(static_cast<int64_t>(q)));
}

// The amount to deduct comes first: DeduireMontant(1200, 1000) is -200. The result is not held at
// 0, so expenses above the gross amount give a negative due.
Currency DeduireMontant(Currency ADeduire, Currency M) { return KELFormater::ArrondiMonnetaire(M - ADeduire); }

Currency TauxAbattement(int32_t Code) {
  switch (Code) {
    case 1: return Currency::DepuisEntier(25);
    case 2: return Currency::DepuisEntier(50);
    case 3: return Currency::DepuisEntier(75);
    default: return Currency();
  }
}

// ---- Settings ----

TParamColonneFC LireParamColonneFC(const std::string& S) {
  TParamColonneFC p;
  p.TauxFCP = TauxParametre("FCP_TX_N" + S);
  p.TauxCIF = TauxParametre("FCP_CIF_N" + S);
  p.TauxTVA = TauxParametre("FCP_TX_TVA_N" + S);
  p.CodeAbattement = CodeDossier("FCP_ABAT_N" + S);
  p.ModeLiberatoire = CodeDossier("FCP_LIB_N" + S);
  return p;
}

namespace {

// An integer setting kept as a text: the dossier's value, the firm's when the dossier holds -1 or nothing. (The
// shared integer readers take a text column for 0, whatever it holds.)
int32_t EntierDossierSurCabinet(const std::string& Colonne) {
  const auto lire = [](const std::string& Texte, int32_t& Valeur) { return TryStrToInt(Trim(Texte), Valeur); };
  int32_t v = -1;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + Colonne + " FROM FC_PARAM");
  // A dossier value counts only if the row exists, the field is filled, the text is a whole number
  // and it is not -1. Failing one of these, the firm's text is tried, and -1 comes back when that
  // is no number either.
  if (!q->Eof() && !q->FieldByName(Colonne).IsNull() && lire(q->FieldByName(Colonne).AsString(), v) && v != -1) return v;
  return lire(LireValeurCabinetTexte("FC_PARAM", Colonne), v) ? v : -1;
}

}  // namespace

// Comparing with 1 makes -1, a choice set nowhere, count as no VAT.
bool TVAGenereeFCP() { return EntierDossierSurCabinet("FCP_TVA_GEN_ECR") == 1; }
bool TVAGenereeCIF() { return EntierDossierSurCabinet("FCP_TVA_GEN_ECR_CIF") == 1; }

void AssurerLigneParamFC() {
  // The writers below use UPDATE without a condition, which would change nothing in an empty
  // table; the inserted row gives them something to update.
  if (KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM FC_PARAM")->Eof())
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO FC_PARAM (FCP_RAC_CHG) VALUES (NULL)");
}

// Unlike TauxParametre, this keeps "set nowhere" apart from a rate of 0, so that the two can be
// shown differently.
std::optional<Currency> LireTauxFC(const std::string& Colonne) {
  const Currency c = LireValeurDossierMontant("FC_PARAM", Colonne);
  if (c == MontantNonRenseigne) return std::nullopt;
  return c;
}

int32_t ChoixTVAFC(bool CIF) { return EntierDossierSurCabinet(CIF ? "FCP_TVA_GEN_ECR_CIF" : "FCP_TVA_GEN_ECR"); }

void EcrireTauxFC(const std::string& Colonne, std::optional<Currency> Taux) {
  AssurerLigneParamFC();
  // nullopt is passed on as the marker MontantNonRenseigne, the same value the readers above
  // recognise as unset.
  EcrireValeurDossierMontant("FC_PARAM", Colonne, Taux.value_or(MontantNonRenseigne));
}

void RetablirTauxDefautFC(const TSuffixesColonnes& S) {
  // EcrireTauxFC would create a row just to hold empty rates, so a dossier without one is left
  // alone: it already takes the firm's rates.
  if (KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM FC_PARAM")->Eof()) return;
  for (const char* c : {"FCP_TX_N", "FCP_CIF_N", "FCP_TX_TVA_N"})
    for (const std::string& s : {S.Precedent, S.EnCours}) EcrireTauxFC(c + s, std::nullopt);
}

void EcrireChoixTVAFC(bool CIF, int32_t Choix) { EcrireCodeFC(CIF ? "FCP_TVA_GEN_ECR_CIF" : "FCP_TVA_GEN_ECR", Choix); }

void EcrireCodeFC(const std::string& Colonne, int32_t Code) {
  AssurerLigneParamFC();
  // The code is written as a quoted text because CodeDossier and EntierDossierSurCabinet read
  // these columns as text and parse them.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE FC_PARAM SET " + Colonne + " = " + Jet().Texte(std::to_string(Code)));
}

void ViderTVASaisieFC(const TSuffixesColonnes& S) {
  // The comparison is with 0, not 1: one choice at 0 is enough to empty the amounts, while a
  // choice set nowhere reads as -1 and leaves them in place.
  if (EntierDossierSurCabinet("FCP_TVA_GEN_ECR") != 0 && EntierDossierSurCabinet("FCP_TVA_GEN_ECR_CIF") != 0) return;
  if (RequeteFC()->Eof()) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE FORMATION_CONTINUE SET FC_MT_TVA_N" + S.Precedent + " = NULL, FC_MT_TVA_N" +
                                           S.EnCours + " = NULL");
}

std::string ControlerTauxFC(const std::string& Edit, Currency Taux) {
  // The limit itself is accepted: 100 passes and 100.5 is refused.
  if (Taux <= Currency::DepuisEntier(100)) return {};
  static const std::pair<const char*, const char*> messages[] = {
      {"EditMonnaieTxFCP_Precedent", "Le pourcentage saisie dans la case FCP de l'année précédante est supérieur à 100%"},
      {"EditMonnaieTxCIF_Precedent", "Le pourcentage saisie dans la case CIF de l'année précédante est supérieur à 100%"},
      {"EditMonnaieTxTVA_Precedent", "Le pourcentage saisie dans la case TVA de l'année précédante est supérieur à 100%"},
      {"EditMonnaieTxFCP_EnCours", "Le pourcentage saisie dans la case FCP de l'année en cours est supérieur à 100%"},
      {"EditMonnaieTxCIF_EnCours", "Le pourcentage saisie dans la case CIF de l'année en cours est supérieur à 100%"},
      {"EditMonnaieTxTVA_EnCours", "Le pourcentage saisie dans la case TVA de l'année en cours est supérieur à 100%"},
  };
  for (const auto& [e, m] : messages)
    if (Edit == e) return m;
  // A rate above 100 under an edit name absent from the table also gives an empty message, so a
  // renamed edit must be renamed in the table too.
  return {};
}

// ---- Columns ----

TColonneFC LireColonneFC(const std::string& S) {
  TColonneFC c;
  std::unique_ptr<TKELQuery> q = RequeteFC();
  // Without a row the column comes back with every amount unset and no training body, which
  // CalculerColonneFC accepts.
  if (q->Eof()) return c;
  c.FPC = Montant(q->FieldByName("FC_FPC_N" + S));
  c.CIF = Montant(q->FieldByName("FC_CIF_N" + S));
  c.DepLib = Montant(q->FieldByName("FC_DEP_LIB_N" + S));
  c.MtDu = Montant(q->FieldByName("FC_MT_DU_N" + S));
  c.MtTVA = Montant(q->FieldByName("FC_MT_TVA_N" + S));
  c.Payer = Montant(q->FieldByName("FC_PAYER_N" + S));
  c.Organisme = q->FieldByName("FC_ORGANISME_N" + S).AsString();
  return c;
}

void EcrireChampFC(const std::string& Champ, std::optional<Currency> Valeur) {
  // The inserted row holds only a NULL; it exists so that the UPDATE that follows has a row to
  // fill.
  if (RequeteFC()->Eof()) KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO FORMATION_CONTINUE (FC_FPC_N) VALUES (NULL)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE FORMATION_CONTINUE SET " + Champ + " = " +
                                           (Valeur ? Jet().Reel(Valeur->EnDouble()) : std::string("NULL")));
}

void EcrireOrganismeFC(const std::string& Suffixe, const std::string& Organisme) {
  if (RequeteFC()->Eof()) KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO FORMATION_CONTINUE (FC_FPC_N) VALUES (NULL)");
  // Trimming comes before the cut, so leading spaces do not use up the 50 characters. A text of
  // spaces only ends up empty and is stored as NULL.
  const std::string texte = utf8::Debut(Trim(Organisme), 50);
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE FORMATION_CONTINUE SET FC_ORGANISME_N" + Suffixe + " = " +
                                           (texte.empty() ? std::string("NULL") : Jet().Texte(texte)));
}

// Works on its arguments alone, without reading the database. Example: base 200,000 with code 2
// loses 50 %, leaving 100,000; at rate 1 that is 1,000 gross. The CIF part, 0.2 % of 200,000, is
// 400 and gets no abatement, so the total is 1,400.
TResultatColonneFC CalculerColonneFC(const TColonneFC& C, const TParamColonneFC& P, bool TVAGenFCP, bool TVAGenCIF) {
  TResultatColonneFC r;
  const Currency fpc = C.FPC.value_or(Currency());
  r.TxAbat = TauxAbattement(P.CodeAbattement);
  r.MtDedAbat = AppliquerTaux(r.TxAbat, fpc);
  r.BaseAbat = DeduireMontant(r.MtDedAbat, fpc);
  r.MtBrut = AppliquerTaux(P.TauxFCP, r.BaseAbat);
  // Discharging expenses reduce the FCP part only and may push it below 0: 1,000 less 1,200 is
  // -200, and with 400 of CIF the total is 200.
  r.MtDuFCP = C.DepLib ? DeduireMontant(*C.DepLib, r.MtBrut) : r.MtBrut;
  r.MtDuCIF = AppliquerTaux(P.TauxCIF, C.CIF.value_or(Currency()));
  r.TotMtDuCalc = r.MtDuFCP + r.MtDuCIF;
  // An entered total replaces the computed one, and what was paid is then taken off: 1,500 entered
  // and 300 paid leave 1,200, while 400 paid without an entered total leaves 1,400 - 400 = 1,000.
  r.ResteAPayeHT = (!C.MtDu && !C.Payer) ? r.TotMtDuCalc : C.MtDu.value_or(r.TotMtDuCalc) - C.Payer.value_or(Currency());
  // VAT needs both the mode "other bodies" and at least one part with its choice on. Otherwise the
  // VAT amounts and ResteAPayeTTC stay 0, even when there is a remainder before tax.
  r.TVAApplicable = P.ModeLiberatoire == tmlAutresOrganismes && (TVAGenFCP || TVAGenCIF);
  if (r.TVAApplicable) {
    r.TVAFCPActive = TVAGenFCP;
    r.TVACIFActive = TVAGenCIF;
    // The VAT base is the amount due of the part, not the remainder, so payments already made do
    // not lower it.
    if (TVAGenFCP) r.TVAFCP = AppliquerTaux(P.TauxTVA, r.MtDuFCP);
    if (TVAGenCIF) r.TVACIF = AppliquerTaux(P.TauxTVA, r.MtDuCIF);
    // An entered VAT replaces the sum of both parts without changing TVAFCP or TVACIF: with 200
    // computed and 150 entered, a remainder of 1,400 gives 1,550 with tax.
    r.TVA = C.MtTVA.value_or(r.TVAFCP + r.TVACIF);
    r.ResteAPayeTTC = r.ResteAPayeHT + r.TVA;
  }
  return r;
}

// ---- The assistant ----

TEtatAssistantFC ChargerAssistantFC(bool Fenetre) {
  // Loading has effects on the database: it may insert the settings row and, for the window, empty
  // stored training bodies. The settings are read first because both the emptying and the
  // computation depend on the payment mode.
  TEtatAssistantFC e;
  e.Suffixes = SuffixesDeuxColonnesORI();
  AssurerLigneParamFC();
  if (Fenetre) {
    const TColonnesAnaCptCharge c = RenvoitDatesColonnes(ReferenceFC);
    const bool apres = RevisionApresFinExercice();
    e.EnCoursActif = apres ? c.GrisNp1 : c.Gris;
    // The previous column is closed only when three conditions meet: no earlier exercise, no
    // analysis column for it, and a revision date not past the end of the exercise.
    e.PrecedentFerme = DebutExerciceNMoins(1) == 0 && !c.AffColN_1 && !apres;
  }
  e.ParamPrecedent = LireParamColonneFC(e.Suffixes.Precedent);
  e.ParamEnCours = LireParamColonneFC(e.Suffixes.EnCours);
  e.TVAGenFCP = TVAGenereeFCP();
  e.TVAGenCIF = TVAGenereeCIF();
  // This has to run before the two LireColonneFC calls below; otherwise the returned state would
  // still carry a training body that the table no longer holds.
  if (Fenetre) {
    // A training body is kept only for a column paid to other bodies.
    for (const auto& [s, p] : {std::pair{e.Suffixes.Precedent, e.ParamPrecedent}, std::pair{e.Suffixes.EnCours, e.ParamEnCours}})
      if (p.ModeLiberatoire != tmlAutresOrganismes && !RequeteFC()->Eof())
        KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE FORMATION_CONTINUE SET FC_ORGANISME_N" + s + " = NULL");
  }
  e.Precedent = LireColonneFC(e.Suffixes.Precedent);
  e.EnCours = LireColonneFC(e.Suffixes.EnCours);
  e.ResultatPrecedent = CalculerColonneFC(e.Precedent, e.ParamPrecedent, e.TVAGenFCP, e.TVAGenCIF);
  e.ResultatEnCours = CalculerColonneFC(e.EnCours, e.ParamEnCours, e.TVAGenFCP, e.TVAGenCIF);
  return e;
}

void PreparerAnalyseComptesChargeFC() {
  std::string racines = KELMemo::Formater(LireValeurDossierTexte("FC_PARAM", "FCP_RAC_CHG"));
  // The pair "\r\n" is replaced before the single characters. In the other order each line end
  // would give two separators: "631\r\n633" would become "631;;633" instead of "631;633".
  racines = StringReplace(StringReplace(StringReplace(racines, "\r\n", ";", rfReplaceAll), "\n", ";", rfReplaceAll), "\r", ";",
                          rfReplaceAll);
  MAJEntrerTable(ReferenceFC, racines);
}

Currency DejaPayeCocheFC(const std::string& Suffixe) { return CalculerTotalTmpORI(ReferenceFC, "TMP_N" + Suffixe, "", ""); }

// ---- Print ----

bool EditionFormationContinue(TEditionTableau& E) {
  // Leaving before E is reset means the caller's object is unchanged when false is returned.
  if (RequeteFC()->Eof()) return false;
  const auto m = [](Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); };
  // Entered amounts print blank when unset, while computed ones go through m and print 0.
  const auto saisi = [&](const std::optional<Currency>& C) { return C ? m(*C) : std::string(); };
  E = TEditionTableau();
  E.Titre = "Formation continue";
  E.Cabinet = RaisonSocialeCabinet();
  E.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  E.Pied = RaisonSocialeCabinet();
  // The footer: the firm, the date, "- " and the time, "Page - " and the page.
  E.PiedDateHeure = true;
  E.EnTetes = {LibellePeriodeTraitement()};
  const TSuffixesColonnes s = SuffixesDeuxColonnesORI();
  const TColonnesAnaCptCharge t = RenvoitDatesColonnes(ReferenceFC);
  const bool apres = RevisionApresFinExercice();
  E.Colonnes = {{"Désignation", 50}, {"FPC", 30, true}, {"CPF", 30, true}, {"FPC", 30, true}, {"CPF", 30, true}};
  // Each group title spans two amount columns, starting at 1 and 3 after the label. When the
  // revision date is past the end of the exercise both titles move one year on: N and N+1 instead
  // of N-1 and N.
  E.Groupes = {{apres ? t.TitreN : t.TitreN_1, 1, 2}, {apres ? t.TitreNp1 : t.TitreN, 3, 2}};
  const bool genFCP = TVAGenereeFCP(), genCIF = TVAGenereeCIF();
  // Index 0 is the previous column and 1 the current one in c, p and r alike; the row functions
  // below rely on that order.
  TColonneFC c[2] = {LireColonneFC(s.Precedent), LireColonneFC(s.EnCours)};
  TParamColonneFC p[2] = {LireParamColonneFC(s.Precedent), LireParamColonneFC(s.EnCours)};
  TResultatColonneFC r[2];
  for (int i = 0; i < 2; ++i) r[i] = CalculerColonneFC(c[i], p[i], genFCP, genCIF);
  // Builds one row of five cells: label, then FPC and CPF of the previous column, then the same
  // for the current one. The CIF figures are those printed under "CPF". An empty CPF function
  // leaves its two cells blank.
  const auto ligne = [&](const char* Libelle, const std::function<std::string(int)>& FPC, const std::function<std::string(int)>& CPF) {
    E.Lignes.push_back({Libelle, FPC(0), CPF ? CPF(0) : std::string(), FPC(1), CPF ? CPF(1) : std::string()});
  };
  // An empty std::function converts to false, which is how ligne recognises a row without a CPF
  // part; calling it would throw.
  const std::function<std::string(int)> aucun;
  ligne("Base", [&](int i) { return saisi(c[i].FPC); }, [&](int i) { return saisi(c[i].CIF); });
  ligne("Taux abattement %", [&](int i) { return m(r[i].TxAbat); }, aucun);
  ligne("Montant abattement", [&](int i) { return m(r[i].MtDedAbat); }, aucun);
  ligne("Total après abattement", [&](int i) { return m(r[i].BaseAbat); }, aucun);
  ligne("Taux %", [&](int i) { return m(p[i].TauxFCP); }, [&](int i) { return m(p[i].TauxCIF); });
  ligne("Montant brut", [&](int i) { return m(r[i].MtBrut); }, aucun);
  ligne("Dépenses libératoires", [&](int i) { return saisi(c[i].DepLib); }, aucun);
  ligne("Montant dû HT", [&](int i) { return m(r[i].MtDuFCP); }, [&](int i) { return m(r[i].MtDuCIF); });
  ligne("Total montant dû HT", [&](int i) { return m(r[i].TotMtDuCalc); }, aucun);
  ligne("Total montant dû saisi HT", [&](int i) { return saisi(c[i].MtDu); }, aucun);
  ligne("Déjà payé HT", [&](int i) { return m(c[i].Payer.value_or(Currency())); }, aucun);
  ligne("Reste à payer HT", [&](int i) { return m(r[i].ResteAPayeHT); }, aucun);
  ligne("Organisme de formation", [&](int i) { return c[i].Organisme; }, aucun);
  ligne("Taux TVA %", [&](int i) { return m(p[i].TauxTVA); }, [&](int i) { return m(p[i].TauxTVA); });
  ligne("TVA dû", [&](int i) { return m(r[i].TVAFCP); }, [&](int i) { return m(r[i].TVACIF); });
  // The entered VAT shows only where VAT applies. Elsewhere 0 is printed, even if an amount is
  // still stored.
  ligne("Montant TVA dû saisi", [&](int i) { return r[i].TVAApplicable ? saisi(c[i].MtTVA) : m(Currency()); }, aucun);
  ligne("Reste à payer TTC", [&](int i) { return m(r[i].ResteAPayeTTC); }, aucun);
  return true;
}

// ---- Entry ----

TComptesFC ComptesSelonModeLiberatoire(int32_t Mode) {
  const auto compte = [](const char* Colonne) { return LireValeurDossierCompte("FC_PARAM", Colonne); };
  switch (Mode) {
    case tmlAutresOrganismes: return {compte("FCP_CHG_AUT_ORG"), compte("FCP_CHG_PAY_AUT_ORG"), compte("FCP_CPT_TVA")};
    case tmlInconnu: return {compte("FCP_CHG_ICON"), compte("FCP_BIL_ICON"), ""};
    default: return {compte("FCP_CHG_TP"), compte("FCP_CHG_PAY_TP"), ""};
  }
}

TColonnesEcritureFC ColonnesEcritureFC(const TEtatAssistantFC& E) {
  const auto colonne = [&](const TResultatColonneFC& R, const TParamColonneFC& P, bool Actif) {
    TColonneEcritureFC c;
    c.A = R.ResteAPayeHT;
    c.V = R.TVA;
    c.Mode = P.ModeLiberatoire;
    c.TVA = R.TVAApplicable;
    c.Actif = Actif;
    return c;
  };
  // The previous column is handed over as active whatever PrecedentFerme holds; only the current
  // one can be switched off, through EnCoursActif.
  return {colonne(E.ResultatPrecedent, E.ParamPrecedent, true), colonne(E.ResultatEnCours, E.ParamEnCours, E.EnCoursActif)};
}

// Message is written only when the result is false. Actif is not looked at: a switched-off column
// with an amount passes here, and GenererEcritureFC then adds no line for it.
bool VerificationPourGenerationAutomatiqueFC(const TColonnesEcritureFC& C, std::string& Message) {
  if (DateRevision() == 0) {
    Message = MessageDateRevision;
    return false;
  }
  if (Trim(JournalRevision()).empty()) {
    Message = MessageJournalRevision;
    return false;
  }
  if (C.Precedent.A == Currency() && C.EnCours.A == Currency()) {
    Message = "Il n'y a pas d'écriture à générer !";
    return false;
  }
  return true;
}

// In automatic mode the outcome, refusal included, comes back as an object. In interactive mode
// the result is nullptr in every case, so it cannot be used to tell success from failure.
std::unique_ptr<TORIGenRetour> GenererEcritureFC(const TColonnesEcritureFC& C, const TOptionsGenerationFC& O) {
  const auto arreter = [&](const std::string& Message) -> std::unique_ptr<TORIGenRetour> {
    if (O.GenAuto) {
      auto r = std::make_unique<TORIGenRetour>(true);
      // ListMsgGen is dereferenced at once, so the object built with true must already own its
      // list.
      r->ListMsgGen->push_back(Message);
      return r;
    }
    AfficherMessage(Message, mtWarning, mbOKSeul);
    return nullptr;
  };
  const TDateTime revision = DateRevision();
  // The same three checks as VerificationPourGenerationAutomatiqueFC, in the same order, so a
  // caller that skipped it is stopped too.
  if (revision == 0) return arreter(MessageDateRevision);
  if (Trim(JournalRevision()).empty()) return arreter(MessageJournalRevision);
  if (C.Precedent.A == Currency() && C.EnCours.A == Currency())
    return arreter(O.GenAuto ? "Il n'y a pas d'écriture à générer !" : "Aucune écriture à générer !");

  int annee = 0, mois = 0, jour = 0;
  DecodeDate(revision, annee, mois, jour);
  TGenererEcritureAssistant gen;
  gen.InitEcriture(annee, mois, MonnaieExercice(0), JournalRevision(), true, ReferenceFC);
  // Year printed in the previous column's label: the exercise's own end year when the revision is
  // later than that end, else the end of the exercise before, or the start year of the current one
  // when there is none before.
  const int32_t anneePrec = RevisionApresFinExercice()
                                ? AnneeDe(FinExercice())
                                : AnneeDe(FinExerciceNMoins(1) != 0 ? FinExerciceNMoins(1) : DebutExercice());
  // Adds one balanced block per column: charge and VAT on the debit, their sum on the credit. With
  // 800 and 160 of VAT the credit is 960. Negative amounts keep their side and their sign.
  const auto lignes = [&](const TColonneEcritureFC& Col, int32_t Annee) {
    // A zero remainder skips the whole column, its VAT included.
    if (Col.A == Currency() || !Col.Actif) return;
    const TComptesFC comptes = ComptesSelonModeLiberatoire(Col.Mode);
    const std::string libelle = "Formation continue " + std::to_string(Annee) + " à payer ";
    const Currency tva = Col.TVA ? Col.V : Currency();
    gen.AjouterLigne(jour, "", libelle, Col.A, Currency(), comptes.Charge, "", 0, "", "", -1);
    if (tva != Currency()) gen.AjouterLigne(jour, "", libelle, tva, Currency(), comptes.TVA, "", 0, "", "", -1);
    gen.AjouterLigne(jour, "", libelle, Currency(), Col.A + tva, comptes.Credit, taoChargeAPayer, coFormationContinue, Col.A + tva,
                     false, 0, 0, "", 0, "", false, "");
  };
  lignes(C.Precedent, anneePrec);
  lignes(C.EnCours, annee);
  const int32_t ancienne = EcritureFC();
  // The number of the entry already carrying this reference is reused, so generating again
  // replaces it instead of adding a second one; -1 stands for no earlier entry.
  gen.NumeroEcritureEuro = ancienne > 0 ? ancienne : -1;
  gen.SousTitre = "Formation continue";
  gen.SetFctCode("RFCP");
  gen.SetTitreRapprochement("Rapprochement formation continue");
  if (O.GenAuto) return gen.GenererSansPrevisualisation(O.SaisieAnaAuto);
  // Interactive mode only: the entry is previewed, or the reconciliation is opened when Ecriture
  // is false.
  if (O.Ecriture) gen.Previsualiser();
  else gen.Rapprocher(nroEcriture, static_cast<TCodeORI>(0));
  return nullptr;
}

int32_t EcritureFC() {
  // The reference given to InitEcriture is the key searched here. A result of 0 or less is brought
  // to 0, so callers test for a number above 0.
  const int32_t code = ChercherEcritureParReference(ReferenceFC, true);
  return code > 0 ? code : 0;
}

}  // namespace kel
