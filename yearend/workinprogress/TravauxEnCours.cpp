// The work-in-progress assistant (see TravauxEnCours.h).
#include "yearend/workinprogress/TravauxEnCours.h"

#include <algorithm>
#include <cctype>
#include <vector>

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

namespace kel {

namespace {

// Accounts and their settings are held in TEC_PARAM and the amounts typed for them in TEC_SAISIE,
// both in DB_D_REVISION; the chart of accounts is read from DB_D_COMPTA. Settings are checked
// before a row is stored, then the year-end entry walks TEC_PARAM by modality and method, values
// an account from its TEC_SAISIE rows and posts the result against its variation account. The
// prints join the same two tables and recompute VAT line by line. No state is kept here between
// calls: the revision date, the exercise end and the tables are read again each time.
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
void Revision(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
// A null field and a blank one both come back as an empty string, so callers test and compare a
// single form.
std::string Texte(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).IsNull() ? std::string() : Trim(Q.FieldByName(Champ).AsString()); }
// A null amount counts as zero, so a line with only some of its columns filled can still be added
// up.
Currency Montant(TKELQuery& Q, const std::string& Champ) {
  return Q.FieldByName(Champ).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(Champ).AsFloat());
}
Currency Arrondi(Currency C) { return KELFormater::ArrondiDecimal(C, 2); }
// A text shorter than the prefix simply fails to match: compare stops at the end of S and position
// 0 is valid even for an empty string.
bool Commence(const std::string& S, const std::string& P) { return S.compare(0, P.size(), P) == 0; }
// Class 3 without the 39 accounts, the same selection as the query in RecupererComptesTEC; change
// both together.
bool CompteTravaux(const std::string& C) { return Commence(C, "3") && !Commence(C, "39"); }
bool CompteVariation(const std::string& C) { return Commence(C, "713") || Commence(C, "603"); }
bool ParamExiste(const std::string& Compte) {
  return KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT TEC_CPT FROM TEC_PARAM WHERE (TEC_CPT = " + Jet().Texte(Compte) + ")") > 0;
}
// The deposit before tax: the deposit divided by 1 + rate / 100, four decimals.
Currency AcompteHT(Currency Acompte, double Taux) { return Currency::DepuisDouble(Acompte.EnDouble() / (1 + Taux / 100)); }

}  // namespace

// The suffix is pasted onto the TEC_SAISIE column names, so TEC_MAT becomes TEC_MAT_NP1. A
// revision date equal to the exercise end still reads the columns without suffix.
std::string SuffixeAnneeTEC() { return DateRevision() > FinExercice() ? "_NP1" : ""; }

Currency CalculerMontantCompte(const std::string& Compte, const std::string& Modalite, const std::string& Methode) {
  const std::string s = SuffixeAnneeTEC();
  // The aliases hide which exercise is read, so the loop below is the same for both sets of
  // columns.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT TEC_MAT%s AS MAT, TEC_MO%s AS MO, TEC_ACOMPTE%s AS ACOMPTE, TEC_TX_TVA%s AS TX FROM TEC_SAISIE WHERE "
                              "TEC_CPT = %s ORDER BY TEC_NUM",
                              s.c_str(), s.c_str(), s.c_str(), s.c_str(), Jet().Texte(Compte).c_str()));
  Currency total;
  for (q->First(); !q->Eof(); q->Next()) {
    Currency c;
    // Modality G takes the materials column alone, D with method R adds labour, and whatever
    // remains falls to the deposit before tax. A null rate is taken as 0, which leaves the deposit
    // whole.
    if (Modalite == "G") c = Montant(*q, "MAT");
    else if (Modalite == "D" && Methode == "R") c = Montant(*q, "MAT") + Montant(*q, "MO");
    else c = AcompteHT(Montant(*q, "ACOMPTE"), q->FieldByName("TX").IsNull() ? 0 : q->FieldByName("TX").AsFloat());
    // Rounding inside the loop changes the result. Two deposits of 100 at 20 % give 83.3333 each:
    // the total goes 83.33, then 166.6633 rounded to 166.66, whereas a single rounding at the end
    // would give 166.67.
    total = Arrondi(total + c);
  }
  return total;
}

TValeursLigneTEC CalculerValeursLigneTEC(Currency Materiel, Currency MainOeuvre, Currency Acompte, double TauxTVA) {
  TValeursLigneTEC v;
  // Only the VAT is rounded from the division; the amount before tax is then obtained by
  // subtraction, so the two add up exactly to the deposit. For 100 at 20 %, VAT is 16.6667 rounded
  // to 16.67 and the amount before tax is 83.33.
  v.MontantTVA = Arrondi(Acompte - AcompteHT(Acompte, TauxTVA));
  v.Total = Arrondi(Materiel + MainOeuvre);
  v.TotalHTAcompte = Acompte - v.MontantTVA;
  // Positive when the cost exceeds the deposit before tax: materials 50 and labour 40 against
  // 83.33 give 6.67.
  v.Ecart = v.Total - v.TotalHTAcompte;
  return v;
}

// Both bounds are accepted. Refusing negative rates also keeps the divisor 1 + rate / 100 at 1 or
// more in the deposit calculation.
std::string ControlerTauxTEC(double Taux) { return Taux < 0 || Taux > 100 ? "Le taux doit être compris entre 0 et 100 !" : ""; }

char ToucheModaliteTEC(char Touche) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // accented characters can have where char is signed.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(Touche)));
  return c == 'G' || c == 'D' ? c : 0;
}

char ToucheMethodeTEC(char Touche, const std::string& Modalite) {
  // A global account has no method, so any key is refused before it is even looked at.
  if (Modalite == "G") return 0;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(Touche)));
  return c == 'R' || c == 'S' ? c : 0;
}

// Built from the account's non-zero digits after the first, behind 713, then padded with zeros to
// the original length. For 331000: 331, then 31, then one zero, giving 713310.
std::string CompteVariationTEC(const std::string& Compte) {
  std::string milieu;
  // Zeros are dropped wherever they stand, not just at the end: 30500 and 35000 both reduce to 5
  // and both give 71350.
  for (const char c : Compte)
    if (c != '0') milieu += c;
  // The empty case is tested first because substr(1) throws on an empty string.
  milieu = milieu.empty() ? std::string() : milieu.substr(1);
  if (milieu.size() > 20) milieu.resize(20);
  // The sizes are converted to int so that the difference can go negative instead of wrapping. For
  // 345 it is 3 - 2 - 3 = -2, no zero is added, and the result 71345 is longer than the account.
  const int zeros = static_cast<int>(Compte.size()) - static_cast<int>(milieu.size()) - 3;
  return "713" + milieu + std::string(zeros > 0 ? zeros : 0, '0');
}

// CptEnCours is the account the row already holds, so leaving it unchanged is not taken for a
// duplicate. The first failing check decides the message and the column. P is modified only once
// the account and variation checks have passed.
TRefusTEC ControlerParamTEC(TParamTEC& P, const std::string& CptEnCours) {
  if (P.Compte != CptEnCours && ParamExiste(P.Compte)) return {"Ce compte de travaux en cours est déjà utilisé !", "TEC_CPT"};
  if (!CompteTravaux(P.Compte)) return {"Le compte de travaux en cours doit être de type 3 !", "TEC_CPT"};
  if (!CompteVariation(P.Variation)) return {"Le compte de variation doit être de type \"603\" ou \"713\"!", "TEC_VAR"};
  // The modality is compared without regard to case, so d also requires a method. An empty
  // modality passes and leaves the method empty, which is what the retrieval relies on.
  if (UpperCase(P.Modalite) != "D") P.Methode.clear();
  else if (P.Methode.empty()) return {"Pour une modalité de saisie détaillée, vous devez renseigner une méthode !", "TEC_METHODE"};
  return {};
}

TRefusTEC ControlerCompteTEC(const TParamTEC& P, const std::string& CptEnCours) {
  // The message is empty but the column is set, so the result still tests as a refusal; the caller
  // has to look at the column to tell a cancelled row from an error.
  if (Trim(P.Compte).empty()) return {"", "annuler"};
  if (P.Compte != CptEnCours && ParamExiste(P.Compte)) return {"Ce compte est déja paramétré !", "TEC_CPT"};
  if (!CompteTravaux(P.Compte)) return {"Le compte de stock doit être de type 3 !", "TEC_CPT"};
  if (!CompteVariation(P.Variation)) return {"Le compte de variation doit être de type \"603\" ou \"713\" !", "TEC_VAR"};
  return {};
}

TRefusTEC RecupererComptesTEC() {
  // The codes are copied out first and the query is released at the end of the inner block, before
  // the loop starts its own counts and inserts.
  std::vector<std::string> comptes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE (CPT_CODE Like \"3*\") And (CPT_CODE Not Like \"39*\") ORDER BY CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) comptes.push_back(Texte(*q, "CPT_CODE"));
  }
  for (const std::string& c : comptes) {
    // Accounts already set are skipped, so running the retrieval again adds only the new ones and
    // leaves existing settings alone.
    if (ParamExiste(c)) continue;
    TParamTEC p{c, CompteVariationTEC(c), "", ""};
    // Accounts inserted before a refusal are not undone here.
    if (TRefusTEC r = ControlerParamTEC(p, "")) return r;
    Revision(Format("INSERT INTO TEC_PARAM (TEC_CPT, TEC_VAR) VALUES (%s, %s)", Jet().Texte(p.Compte).c_str(), Jet().Texte(p.Variation).c_str()));
  }
  return {};
}

void SupprimerCompteTEC(const std::string& Compte) {
  // Both deletes run inside one write block, and Terminer is reached only if neither throws. Keep
  // any further delete for the account between the two.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  Revision("DELETE FROM TEC_SAISIE WHERE (TEC_CPT = " + Jet().Texte(Compte) + ")");
  Revision("DELETE FROM TEC_PARAM WHERE (TEC_CPT = " + Jet().Texte(Compte) + ")");
  bloc.Terminer();
}

// The return value depends only on TEC_SAISIE having rows. If the accounts all come to zero, the
// result is still true although no line was added to the generator.
bool PreparerEcritureTEC(TGenererEcritureAssistant& Gen) {
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "TEC_SAISIE") == 0) return false;
  int an = 0, mois = 0, jour = 0;
  // Year and month go to the entry itself, while the day is given to each of its lines.
  DecodeDate(DateRevision(), an, mois, jour);
  Gen.SousTitre = "Saisie travaux en cours";
  Gen.MultiEcriture = false;
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), true, ReferenceEcrTEC);
  const int32_t longueur = LongueurCompteDossier();
  struct TModalite {
    const char* Modalite;
    const char* Methode;
    const char* Libelle;
  };
  // Three passes fix the order of the lines: global, detailed real, detailed simplified. The
  // global pass does not filter on the method, so a null or empty one is accepted there.
  for (const TModalite& m : {TModalite{"G", "", "Travaux en cours (Globale)"}, TModalite{"D", "R", "Travaux en cours (Détaillée réelle)"},
                             TModalite{"D", "S", "Travaux en cours (détaillée simplifiée)"}}) {
    std::string filtre = Format("(TEC_MODALITE = %s)", Jet().Texte(m.Modalite).c_str());
    if (*m.Methode != 0) filtre += Format(" AND (TEC_METHODE = %s)", Jet().Texte(m.Methode).c_str());
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TEC_CPT, TEC_VAR, TEC_METHODE FROM TEC_PARAM WHERE " + filtre +
                                                                           " ORDER BY TEC_CPT");
    for (q->First(); !q->Eof(); q->Next()) {
      const Currency a = Arrondi(CalculerMontantCompte(Texte(*q, "TEC_CPT"), m.Modalite, Texte(*q, "TEC_METHODE")));
      // An account worth zero gets neither line.
      if (a == Currency()) continue;
      // The two calls carry the same amount in opposite amount arguments, first for the
      // work-in-progress account and then for its variation account, so each pair balances. Both
      // accounts are completed to the dossier's account length.
      Gen.AjouterLigne(jour, "", m.Libelle, a, Currency(), CompleterZerosCompte(Texte(*q, "TEC_CPT"), longueur), "", 0, "", "", -1);
      Gen.AjouterLigne(jour, "", m.Libelle, Currency(), a, CompleterZerosCompte(Texte(*q, "TEC_VAR"), longueur), "", 0, "", "", -1);
    }
  }
  // The search uses the same reference that was given to InitEcriture; the two must stay identical
  // for an existing entry to be found.
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceEcrTEC, true);
  Gen.SetFctCode("RTEC");
  Gen.SetCodeORI(coTravauxEnCours);
  Gen.SetTitreRapprochement("Rapprochement (O.R.I. : Saisie des travaux en cours)");
  return true;
}

std::unique_ptr<TORIGenRetour> GenererEcritureTECAuto(bool SaisieAnaAuto) {
  TGenererEcritureAssistant gen;
  const bool prepare = PreparerEcritureTEC(gen);
  return gen.GenererAutoOuMessage(prepare, SaisieAnaAuto, "Il n'y a pas d'écriture à générer !");
}

namespace {

// An account with no label in the chart is shown by its number, for example "Compte n° 331000",
// rather than as a blank.
std::string LibelleTEC(const std::string& Compte) {
  const std::string lib = Trim(KELBdd::RecupererValeurChampStr("DB_D_COMPTA", "COMPTE", "CPT_CODE", Compte, "CPT_LIB"));
  return lib.empty() ? "Compte n° " + Compte : lib;
}
std::string MontantTEC(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
TEditionTableau BaseTEC(const std::string& Titre) {
  TEditionTableau e;
  e.Titre = Titre;
  e.Cabinet = RaisonSocialeCabinet();
  e.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  return e;
}

}  // namespace

// Affichage sets only the layout, while Modalite and Methode select the rows, so the caller must
// pass a matching set. Edition is overwritten from the start, even when the result is false.
bool EditionMethodeTEC(const std::string& Modalite, const std::string& Methode, const std::string& Titre, TAffichageTEC Affichage,
                       TEditionTableau& Edition) {
  const std::string s = SuffixeAnneeTEC();
  Edition = BaseTEC("Travaux en cours (" + Titre + ")");
  Edition.EnTetes = {Titre};
  // The number and order of columns here must match the cells pushed for lines, account totals and
  // grand totals: 3 for global, 8 for detailed real, 5 for detailed simplified.
  switch (Affichage) {
    case tGlobale: Edition.Colonnes = {{"Compte", 25}, {"Intitulé", 80}, {"Montant", 30, true}}; break;
    case tDetReelle:
      Edition.Colonnes = {{"Désignation", 50},    {"Matériaux", 20, true}, {"Main d'oeuvre", 20, true}, {"Total", 20, true},
                          {"Acompte", 20, true},   {"Tx TVA", 12, true},    {"Mt TVA", 20, true},        {"HT", 20, true}};
      break;
    case tDetSimpl:
      Edition.Colonnes = {{"Nom ou raison sociale du client", 70}, {"Acompte", 25, true}, {"Tx TVA", 15, true}, {"Montant TVA", 25, true},
                          {"Montant HT", 25, true}};
      break;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION",
      Format("SELECT TEC_PARAM.TEC_CPT, TEC_NUM, TEC_VAR, TEC_MODALITE, TEC_METHODE, TEC_INTITULE, TEC_MAT%s AS MAT, TEC_MO%s AS MO, TEC_ACOMPTE%s "
             "AS ACOMPTE, TEC_TX_TVA%s AS TX FROM TEC_SAISIE INNER JOIN TEC_PARAM ON TEC_SAISIE.TEC_CPT = TEC_PARAM.TEC_CPT WHERE "
             "((TEC_MODALITE=%s) AND (TEC_METHODE=%s)) ORDER BY TEC_PARAM.TEC_CPT, TEC_NUM ASC",
             s.c_str(), s.c_str(), s.c_str(), s.c_str(), Jet().Texte(Modalite).c_str(), Jet().Texte(Methode).c_str()));
  // A global account's method may be stored empty or null.
  if (q->Eof() && Methode.empty())
    q = KELBdd::CreerRequete("DB_D_REVISION",
                             Format("SELECT TEC_PARAM.TEC_CPT, TEC_NUM, TEC_INTITULE, TEC_MAT%s AS MAT, TEC_MO%s AS MO, TEC_ACOMPTE%s AS ACOMPTE, "
                                    "TEC_TX_TVA%s AS TX FROM TEC_SAISIE INNER JOIN TEC_PARAM ON TEC_SAISIE.TEC_CPT = TEC_PARAM.TEC_CPT WHERE "
                                    "(TEC_MODALITE=%s) AND ((TEC_METHODE IS NULL) OR (TEC_METHODE = \"\")) ORDER BY TEC_PARAM.TEC_CPT, TEC_NUM ASC",
                                    s.c_str(), s.c_str(), s.c_str(), s.c_str(), Jet().Texte(Modalite).c_str()));
  Currency totMat, totMO, totTot, totAcompte, totTVA, totHT;
  std::string compte;
  Currency cMat, cMO, cTot, cAcompte, cTVA, cHT;
  // Closes the current account with its total line. It does nothing before the first account or in
  // the global layout, which has no account totals.
  const auto fermer = [&] {
    if (compte.empty() || Affichage == tGlobale) return;
    if (Affichage == tDetReelle)
      Edition.Lignes.push_back({"Total compte ", MontantTEC(cMat), MontantTEC(cMO), MontantTEC(cTot), MontantTEC(cAcompte), "", MontantTEC(cTVA),
                                MontantTEC(cHT)});
    else
      Edition.Lignes.push_back({"Total compte ", MontantTEC(cAcompte), "", MontantTEC(cTVA), MontantTEC(cHT)});
  };
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string c = Trim(q->FieldByName("TEC_CPT").AsString());
    // Detecting a change of account this way depends on the query being sorted by TEC_CPT;
    // otherwise an account would be split into several groups.
    if (c != compte) {
      // The previous account's total must be written before the subtotals are reset and before the
      // new group takes its start index, so that it falls inside its own group.
      fermer();
      compte = c;
      cMat = cMO = cTot = cAcompte = cTVA = cHT = Currency();
      if (Affichage != tGlobale) Edition.GroupesLignes.push_back({{c + " " + LibelleTEC(c)}, Edition.Lignes.size()});
    }
    const double taux = q->FieldByName("TX").IsNull() ? 0 : q->FieldByName("TX").AsFloat();
    const Currency acompte = Arrondi(Montant(*q, "ACOMPTE"));
    // Same rule as CalculerValeursLigneTEC: VAT is rounded, then the amount before tax is the
    // remainder, so the printed cells of a line add up.
    const Currency tva = Arrondi(Montant(*q, "ACOMPTE") - AcompteHT(Montant(*q, "ACOMPTE"), taux));
    const Currency mat = Arrondi(Montant(*q, "MAT")), mo = Arrondi(Montant(*q, "MO"));
    const Currency ht = acompte - tva;
    // Account and grand totals add the rounded amounts, so they equal the sum of the figures
    // printed above them.
    cMat += mat, cMO += mo, cTot += mat + mo, cAcompte += acompte, cTVA += tva, cHT += ht;
    totMat += mat, totMO += mo, totTot += mat + mo, totAcompte += acompte, totTVA += tva, totHT += ht;
    const std::string tx = FloatToStrFixe(taux, 2);
    switch (Affichage) {
      case tGlobale: Edition.Lignes.push_back({c, LibelleTEC(c), MontantTEC(mat)}); break;
      case tDetReelle:
        Edition.Lignes.push_back({Texte(*q, "TEC_INTITULE"), MontantTEC(mat), MontantTEC(mo), MontantTEC(mat + mo), MontantTEC(acompte), tx,
                                  MontantTEC(tva), MontantTEC(ht)});
        break;
      case tDetSimpl: Edition.Lignes.push_back({Texte(*q, "TEC_INTITULE"), MontantTEC(acompte), tx, MontantTEC(tva), MontantTEC(ht)}); break;
    }
  }
  // The loop closes an account only when the next one begins, so the last one is closed here.
  fermer();
  if (Edition.Lignes.empty()) return false;
  switch (Affichage) {
    case tGlobale: Edition.Totaux = {"Total", "", MontantTEC(totMat)}; break;
    case tDetReelle:
      Edition.Totaux = {"Total", MontantTEC(totMat), MontantTEC(totMO), MontantTEC(totTot), MontantTEC(totAcompte), "", MontantTEC(totTVA),
                        MontantTEC(totHT)};
      break;
    case tDetSimpl: Edition.Totaux = {"Total", MontantTEC(totAcompte), "", MontantTEC(totTVA), MontantTEC(totHT)}; break;
  }
  return true;
}

TEditionTableau EditionParamTEC() {
  TEditionTableau e = BaseTEC("Paramètrage des comptes");
  e.EnTetes = {"Paramétrage des comptes"};
  e.Colonnes = {{"Compte de travaux en cours", 30}, {"Intitulé", 60}, {"Compte de variation", 30}, {"Intitulé", 60}};
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TEC_PARAM ORDER BY TEC_MODALITE, TEC_METHODE, TEC_CPT");
  // A starting value that no real modality and method pair is expected to equal. With an empty
  // string, a first row having neither would not open a group.
  std::string groupe = "\x01";
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string modalite = Texte(*q, "TEC_MODALITE"), methode = Texte(*q, "TEC_METHODE");
    if (modalite + methode != groupe) {
      groupe = modalite + methode;
      // The group records the index of its first line, so it has to be added before that line is
      // pushed. The sort by modality and method keeps the lines of a group together.
      e.GroupesLignes.push_back({{modalite == "G"  ? "Compte(s) paramétré(s) selon la modalité globale"
                                  : methode == "R" ? "Compte(s) paramétré(s) selon la modalité détaillée réelle"
                                                   : "Compte(s) paramétré(s) selon la modalité détaillée simplifiée"},
                                 e.Lignes.size()});
    }
    const std::string c = Texte(*q, "TEC_CPT"), v = Texte(*q, "TEC_VAR");
    e.Lignes.push_back({c, LibelleTEC(c), v, LibelleTEC(v)});
  }
  return e;
}

}  // namespace kel
