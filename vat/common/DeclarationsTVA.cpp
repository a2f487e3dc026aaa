// What the VAT features read back from the stored returns: the declared VAT by month and code, the tests on a
// return, the header of its pages and the tax office's address (see LignesCerfaTVA.h).
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/EGestion.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVAInternes.h"

namespace kel {

namespace {

constexpr const char* MessageSens = "La demande doit concerner soit la TVA déductible soit la TVA collectée !";

// Box names separated by semicolons without spaces, the same form as the other lists handed to
// ListeCodesEntreGuillemets below.
const char* const BoitesTIC =
    "TICFE_N_MTR;TICFE_N1_MTR;TICFE_N2_MTR;TICFE_N3_MTR;TICFE_N4_MTR;TICFE_TDR;TICGN_N_MTR;TICGN_N1_MTR;TICGN_N2_MTR;"
    "TICGN_N3_MTR;TICGN_N4_MTR;TICC_N_MTR;TICC_N1_MTR;TICC_N2_MTR;TICC_N3_MTR;TICC_N4_MTR;TICGN_TDR;TICC_TDR;"
    "TICFE_TOT1S;TICFE_TOT1T;TICFE_TOT2S;TICFE_TOT2T;TICFE_N4_MJR;TICFE_N3_MJR;TICFE_N2_MJR;TICFE_N1_MJR;TICFE_N_MJR;"
    "TICGN_N4_MJR;TICGN_N3_MJR;TICGN_N2_MJR;TICGN_N1_MJR;TICGN_N_MJR;TICC_N4_MJR;TICC_N3_MJR;TICC_N2_MJR;"
    "TICC_N1_MJR;TICC_N_MJR;TICGN_MTDR;TICFE_MTDR;TICC_MTDR";

// Indexed by month minus 1, like MoisCourts, so a month outside 1 to 12 must not reach either
// table.
const char* const NomsMois[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                  "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
const char* const MoisCourts[12] = {"JAN.", "FEV.", "MARS", "AVRIL", "MAI", "JUIN",
                                    "JUIL.", "AOUT", "SEPT.", "OCT.", "NOV.", "DEC."};

// Gives the words that the SQL conditions below use for a boolean column.
std::string Booleen(bool Valeur) { return Valeur ? "TRUE" : "FALSE"; }

// The box list of a side.
std::string BoitesDuSens(int32_t Sens) {
  // Both readers of declared VAT call this first, so a wrong side fails before any query runs.
  if (Sens != 1 && Sens != 2) throw EGestion(MessageSens);
  std::string boites;
  if (Sens == 1) LignesCerfaOperations(boites);
  else LignesCerfaTVADeductible(boites);
  return boites;
}

// One typed or computed base of SAISIE_HT joined with one rate generation of its code.
struct TBaseDeclaree {
  int32_t Annee = 0, Mois = 0;
  std::string Boite, Code;
  // TauxSaisi is the rate stored with the base, Taux the rate of the TVA row it was joined to; the
  // two are compared to decide whether the pair is kept. Calcule and Saisi are the computed and
  // the typed amount.
  Currency TauxSaisi, Taux, Calcule, Saisi;
  // Kept apart from Saisi because a typed zero must still replace the computed amount, and both a
  // zero and a null read as zero.
  bool EstSaisi = false;
};

// The bases of the regular returns that satisfy the condition, kept by the box and exact-rate rules.
std::vector<TBaseDeclaree> LireBasesDeclarees(const std::string& Boites, const std::string& Condition,
                                               const std::string& Ordre) {
  // Condition follows an AND and so must not be empty; Ordre is appended as it stands and must
  // bring its own leading space. The fields are read by position below, so the order of the
  // selected columns matters.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT CERFA_TVA.CT_ANNEE, CERFA_TVA.CT_MOIS, LIGNE_CERFA_TVA.LCT_REF, SAISIE_HT.TVA_CODE, SAISIE_HT.SH_TAUX, "
      "SAISIE_HT.SH_MT_CALC, SAISIE_HT.SH_MT_SAISIE, TVA.TVA_TAUX, SAISIE_HT.SH_CODE FROM ((SAISIE_HT INNER JOIN LIGNE_CERFA_TVA ON "
      "SAISIE_HT.LCT_CODE = LIGNE_CERFA_TVA.LCT_CODE) INNER JOIN CERFA_TVA ON LIGNE_CERFA_TVA.CT_CODE = "
      "CERFA_TVA.CT_CODE) INNER JOIN TVA ON SAISIE_HT.TVA_CODE = TVA.TVA_CODE WHERE CERFA_TVA.CT_ACOMPTE = FALSE AND "
      "CERFA_TVA.CT_GROUPE = FALSE AND CERFA_TVA.CT_ASSUJETTI < 2 AND " +
          Condition + Ordre);
  const auto montant = [&](int i) { return q->Fields()[i]->IsNull() ? Currency() : Currency::DepuisDouble(q->Fields()[i]->AsFloat()); };
  std::vector<TBaseDeclaree> bases;
  // The join meets a code once per validity row: a base counts once per rate, not once per row of that rate.
  std::set<std::pair<int32_t, int64_t>> vues;
  for (q->First(); !q->Eof(); q->Next()) {
    TBaseDeclaree b;
    b.Annee = q->Fields()[0]->AsInteger();
    b.Mois = q->Fields()[1]->AsInteger();
    b.Boite = q->Fields()[2]->AsString();
    b.Code = q->Fields()[3]->AsString();
    b.TauxSaisi = montant(4);
    b.Calcule = montant(5);
    b.EstSaisi = !q->Fields()[6]->IsNull();
    b.Saisi = montant(6);
    b.Taux = montant(7);
    // The box filter runs here on the rows read, not in the query.
    if (!ReferenceDansListe(b.Boite, Boites)) continue;
    // A rate of 10 or 20 is shared by generations: the base must name it; others also take a base without rate.
    if (EstTaux10Ou20(b.Taux) ? b.TauxSaisi != b.Taux : (b.TauxSaisi != b.Taux && b.TauxSaisi != Currency())) continue;
    // The key is the base's SH_CODE with the exact rate, and it is entered only after the tests
    // above, so a rejected row does not block a later one. A base without rate whose code has rows
    // at 5.5, 5.5 and 20 is kept once: the second 5.5 is a repeat, and the 20 fails the rate test.
    if (!vues.insert({q->Fields()[8]->AsInteger(), b.Taux.Brut()}).second) continue;
    bases.push_back(b);
  }
  return bases;
}

Currency Unites(double Valeur) { return Currency::DepuisEntier(KELFormater::Arrondi(Valeur)); }

// The lines of the return of a month and family.
std::string RequeteLignesDeclaration(int32_t Annee, int32_t Mois, bool Acompte, bool Groupe, int32_t Assujetti,
                                     const std::string& Suite) {
  // Callers read the result by position: 0 is the box, 1 its text, 2 its amount. Suite is added to
  // the end of the WHERE clause, so it must be empty or start with a space and AND.
  return Format("SELECT LIGNE_CERFA_TVA.LCT_REF, LIGNE_CERFA_TVA.LCT_TEXTE, LIGNE_CERFA_TVA.LCT_TVA FROM CERFA_TVA "
                "INNER JOIN LIGNE_CERFA_TVA ON CERFA_TVA.CT_CODE = LIGNE_CERFA_TVA.CT_CODE WHERE CERFA_TVA.CT_ANNEE = %d "
                "AND CERFA_TVA.CT_MOIS = %d AND CERFA_TVA.CT_ACOMPTE = %s AND CERFA_TVA.CT_GROUPE = %s AND "
                "CERFA_TVA.CT_ASSUJETTI = %d",
                Annee, Mois, Booleen(Acompte), Booleen(Groupe), Assujetti) +
         Suite;
}

// A null amount counts as zero, so an empty box passes for a box at 0.
double MontantChamp(TKELQuery& Q, int Indice) { return Q.Fields()[Indice]->IsNull() ? 0 : Q.Fields()[Indice]->AsFloat(); }

// "*" stands for any text.
bool CorrespondMotif(const std::string& Texte, const std::string& Motif) {
  // The pattern must use up the whole text: once it ends, any character left over means no match.
  if (Motif.empty()) return Texte.empty();
  if (Motif[0] == '*') {
    // Tries each possible length for the star, from nothing to the whole rest. For "TIC*_N*_EXE",
    // "TICFE_N1_EXE" matches with "FE" and "1", and "TICFE_N_EXE" matches with "FE" and an empty
    // second part.
    for (size_t i = 0; i <= Texte.size(); ++i)
      if (CorrespondMotif(Texte.substr(i), Motif.substr(1))) return true;
    return false;
  }
  return !Texte.empty() && Texte[0] == Motif[0] && CorrespondMotif(Texte.substr(1), Motif.substr(1));
}

// The single taxable person's lines of the header: its name, then the address and identifiers of a commons
// DOSSIER row read by Champ.
template <typename F>
void AjouterAssujettiUnique(std::vector<std::string>& Liste, const std::string& Nom, F&& Champ) {
  // The name is passed separately because the caller builds it differently for the two cases; the
  // other values come from whichever row Champ reads, the current dossier's or the one it refers
  // to.
  Liste.push_back("DOS_AU_RS=" + Nom);
  Liste.push_back("DOS_AU_VOIE=" + Trim(Champ("DOS_NUM_VOIE")) + " " + Champ("DOS_NAT_VOIE"));
  Liste.push_back("DOS_AU_CPLT=" + Trim(Champ("DOS_HAMEAU")));
  Liste.push_back("DOS_AU_CP=" + Champ("DOS_POSTAL"));
  Liste.push_back("DOS_AU_VILLE=" + Champ("DOS_BUREAU"));
  Liste.push_back("DOS_AU_SIREN=" + Champ("DOS_SIREN_AU"));
  Liste.push_back("DOS_AU_TVAI=FR" + Champ("DOS_CEE_AU") + Champ("DOS_SIREN_AU"));
}

}  // namespace

// ---- Declared VAT -----------------------------------------------------------------------------------------------

std::unique_ptr<TMemTable> ObtenirTVADeclaree(int32_t Sens, TDateTime Debut, TDateTime Fin) {
  const std::string boites = BoitesDuSens(Sens);
  auto resultat = std::make_unique<TMemTable>();
  resultat->FieldDefs().Add("CT_DATE", ftString, 7);
  resultat->FieldDefs().Add("CT_TVA_CODE", ftString, 20);
  resultat->FieldDefs().Add("CT_HT", ftCurrency);
  resultat->FieldDefs().Add("CT_TVA", ftCurrency);
  resultat->FieldDefs().Add("CT_TVA_TAUX", ftCurrency);
  // One row per month, code and rate. The index is made current before the table opens because
  // FindKey below searches by these three columns in this order.
  resultat->AddIndex("PrimaryKey", "CT_DATE;CT_TVA_CODE;CT_TVA_TAUX", ixPrimary | ixUnique);
  resultat->SetIndexName("PrimaryKey");
  resultat->Open();
  const auto jour = [](TDateTime D) { return KELValSQLJet::Instance().LaDate(D); };
  // The first day of the return's month is what gets compared. A Debut on the 15th therefore
  // leaves its own month out, while any day of a month as Fin takes that month in.
  const std::string condition = "DATESERIAL(CERFA_TVA.CT_ANNEE, CERFA_TVA.CT_MOIS, 1) >= " + jour(Debut) +
                                " AND DATESERIAL(CERFA_TVA.CT_ANNEE, CERFA_TVA.CT_MOIS, 1) <= " + jour(Fin);
  for (const TBaseDeclaree& b : LireBasesDeclarees(boites, condition, "")) {
    // A typed amount replaces the computed one and is taken as it is; a computed one is first
    // rounded to a whole unit.
    const Currency montant = b.EstSaisi ? b.Saisi : Currency::DepuisEntier(KELFormater::Arrondi(b.Calcule));
    const double taux = b.Taux.EnDouble();
    Currency base, tva;
    // The boxes hold the base for side 1 and the tax for side 2, so the missing half is derived.
    // At a rate of 20, a base of 1000 gives a tax of 200, and a tax of 200 gives a base of 1000.
    // At rate 0 the base stays zero, which avoids a division by zero.
    if (Sens == 1) {
      base = Unites(montant.EnDouble());
      tva = Unites(montant.EnDouble() * taux / 100);
    } else {
      tva = Unites(montant.EnDouble());
      base = taux == 0 ? Currency() : Unites(montant.EnDouble() / (taux / 100));
    }
    // Putting the year first makes the text order of the index follow time; the fixed digits, as
    // in "2024/03", fill exactly the seven characters of CT_DATE.
    const std::string date = Format("%.4d/%.2d", b.Annee, b.Mois);
    // A hit leaves the cursor on the row to add to; otherwise a new row is appended. Both branches
    // are completed by the single Post below.
    if (resultat->FindKey({Variant(date), Variant(b.Code), Variant(b.Taux)})) {
      resultat->Edit();
      resultat->FieldByName("CT_HT").SetAsCurrency(resultat->FieldByName("CT_HT").AsCurrency() + base);
      resultat->FieldByName("CT_TVA").SetAsCurrency(resultat->FieldByName("CT_TVA").AsCurrency() + tva);
    } else {
      resultat->Append();
      resultat->FieldByName("CT_DATE").SetAsString(date);
      resultat->FieldByName("CT_TVA_CODE").SetAsString(b.Code);
      resultat->FieldByName("CT_HT").SetAsCurrency(base);
      resultat->FieldByName("CT_TVA").SetAsCurrency(tva);
      resultat->FieldByName("CT_TVA_TAUX").SetAsCurrency(b.Taux);
    }
    resultat->Post();
  }
  // The caller gets the table standing on its first row in index order.
  resultat->First();
  return resultat;
}

void CumulerTVADeclaree(Currency& Base, Currency& TVA, int32_t Annee, int32_t Mois, int32_t Comparaison, int32_t Sens,
                        const std::string& CodeTVA) {
  const std::string boites = BoitesDuSens(Sens);
  int a = 0, m = 0, j = 0;
  // The lower limit is the first month of the exercise that contains the last day of the requested
  // month.
  DecodeDate(DebutExerciceDeDate(EncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois))), a, m, j);
  // 0 takes the requested month alone, 1 everything up to and including it, any other value only
  // the months before it.
  const char* operateur = Comparaison == 0 ? "=" : Comparaison == 1 ? "<=" : "<";
  // Year times 12 plus month gives consecutive numbers across a change of year: December 2023 is
  // 24288, January 2024 is 24289 and March 2024 is 24291. Months can so be compared as plain
  // integers.
  std::string condition = Format("CERFA_TVA.CT_ANNEE * 12 + CERFA_TVA.CT_MOIS >= %d AND CERFA_TVA.CT_ANNEE * 12 + "
                                 "CERFA_TVA.CT_MOIS %s %d",
                                 a * 12 + m, operateur, Annee * 12 + Mois);
  // An empty code totals all the codes together.
  if (!CodeTVA.empty()) condition += " AND SAISIE_HT.TVA_CODE = " + LitteralTVA(CodeTVA);
  for (const TBaseDeclaree& b : LireBasesDeclarees(boites, condition, " ORDER BY SAISIE_HT.TVA_CODE, CERFA_TVA.CT_CODE")) {
    const double montant = b.EstSaisi ? b.Saisi.EnDouble() : static_cast<double>(KELFormater::Arrondi(b.Calcule));
    const double taux = b.Taux.EnDouble();
    // The totals continue from what Base and TVA already hold; nothing resets them here, so the
    // caller sets the starting values.
    double base = Base.EnDouble(), tva = TVA.EnDouble();
    if (Sens == 1) {
      base += montant;
      tva += montant * taux / 100;
    } else {
      tva += montant;
      // At rate 0 no base can be worked out from the tax, so the base total is left alone.
      if (taux != 0) base += montant / (taux / 100);
    }
    // The totals are brought to whole units after each base, not once at the end. With rounding to
    // the nearest, two bases of 10 at 5.5 give 0.55, kept as 1, then 1.55, kept as 2, where a
    // single rounding of 1.10 would give 1.
    Base = Unites(base);
    TVA = Unites(tva);
  }
}

// ---- Tests on stored returns --------------------------------------------------------------------------------------

const char* BoitesAnnexeTIC() { return BoitesTIC; }

bool ExisteMontantNegatifDeclaration(int32_t Annee, int32_t Mois, bool Groupe, int32_t Assujetti,
                                     const std::string& Regime) {
  std::string admises, exclues;
  // These are the boxes where a negative amount is allowed. They feed the exclusion list, and one
  // negative line in a box outside that list makes the answer true.
  LignesCerfaNegativesAdmises(admises);
  if (TypeTVARegime(Regime) != TTypeTVA::ttvaCA3) exclues = admises + ";" + BoitesTIC;
  else if (Groupe) exclues = "G139B";
  else exclues = admises + ";139B;" + BoitesTIC;
  return KELBdd::CompterNbEnregRequete(
             "DB_D_COMPTA", RequeteLignesDeclaration(Annee, Mois, false, Groupe, Assujetti,
                                                     " AND LIGNE_CERFA_TVA.LCT_TVA < 0 AND LIGNE_CERFA_TVA.LCT_REF NOT IN (" +
                                                         ListeCodesEntreGuillemets(exclues) + ")")) > 0;
}

bool AucuneDeclarationTVA() {
  // Advance returns, group returns and those with CT_ASSUJETTI of 2 or more do not count, the same
  // choice as in LireBasesDeclarees.
  return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = FALSE AND "
                                                      "CT_GROUPE = FALSE AND CT_ASSUJETTI < 2") == 0;
}

bool AucunAcompteTVA() {
  // Here an advance return of any kind counts: neither the group flag nor CT_ASSUJETTI is looked
  // at.
  return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE") == 0;
}

bool ExisteAnnexeTIC(int32_t Annee, int32_t Mois, int32_t Assujetti, bool Groupe) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", RequeteLignesDeclaration(Annee, Mois, false, Groupe, Assujetti, " AND LIGNE_CERFA_TVA.LCT_REF LIKE \"TIC*\""));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string boite = q->Fields()[0]->AsString();
    // The query's LIKE only narrows the lines to boxes starting with TIC; the exact shape, with an
    // ending of EXE, DEB or FIN, is checked here.
    if (!CorrespondMotif(boite, "TIC*_N*_EXE") && !CorrespondMotif(boite, "TIC*_N*_DEB") && !CorrespondMotif(boite, "TIC*_N*_FIN"))
      continue;
    const std::string texte = q->Fields()[1]->AsString();
    // A text of "0" counts as blank, so a line is filled in when it has another text or a non-zero
    // amount.
    if ((!texte.empty() && texte != "0") || MontantChamp(*q, 2) != 0) return true;
  }
  return false;
}

bool EstRemboursementDemande(int32_t Mois, int32_t Annee, int32_t Genre, int32_t Assujetti, bool Groupe) {
  if (Genre < 0 || Genre > 4) return false;
  // Kinds 0 and 4 are looked for among the advance returns, the others among the regular ones.
  const bool acompte = Genre == 0 || Genre == 4;
  // Kind 4 has no amount box and goes straight to the ticked boxes; it must stay out of this
  // block, because Boites has entries for 0 to 3 only.
  if (Genre <= 3) {
    static const char* const Boites[] = {"16", "26", "50", "37"};
    const std::string boite = (Genre == 1 && Groupe) ? "G26" : Boites[Genre];
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", RequeteLignesDeclaration(Annee, Mois, acompte, Groupe, Assujetti,
                                                " AND LIGNE_CERFA_TVA.LCT_REF = " + LitteralTVA(boite)));
    q->First();
    // A refund needs a strictly positive amount as well as a ticked box, so a missing line or an
    // amount of zero settles the answer here.
    if (q->Eof() || MontantChamp(*q, 2) <= 0) return false;
  }
  std::vector<std::string> motifs = {"COCHE_CREDIT", "COCHE_ECH"};
  // Kinds 2 and 3 keep the short list of two boxes; the others accept one tick out of nine.
  if (Genre != 2 && Genre != 3)
    motifs = {"COCHE_F",         "COCHE_CE",      "COCHE_HCE",    "COCHE_CREDIT", "COCHE_IMPUTATION",
              "COCHE_PREMIERE", "COCHE_CESSION", "COCHE_AUTRES", "COCHE_ECH"};
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", RequeteLignesDeclaration(Annee, Mois, acompte, Groupe, Assujetti, ""));
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string boite = q->Fields()[0]->AsString();
    // The box name must match exactly, while the tick may be a small or a capital X.
    for (const std::string& m : motifs)
      if (boite == m && UpperCase(q->Fields()[1]->AsString()) == "X") return true;
  }
  return false;
}

bool ExisteMontantLignes62x(int32_t Annee, int32_t Mois, int32_t Assujetti, bool Groupe) {
  std::string boites;
  for (const char* racine : {"623", "626", "629"}) {
    boites += std::string(boites.empty() ? "" : ";") + racine + "A";
    // Each root gets the letter A and then C to R, without B: 17 boxes per root, 51 in all.
    for (char c = 'C'; c <= 'R'; ++c) boites += std::string(";") + racine + c;
  }
  return KELBdd::CompterNbEnregRequete(
             "DB_D_COMPTA", RequeteLignesDeclaration(Annee, Mois, false, Groupe, Assujetti,
                                                     " AND LIGNE_CERFA_TVA.LCT_TVA <> 0 AND LIGNE_CERFA_TVA.LCT_REF IN (" +
                                                         ListeCodesEntreGuillemets(boites) + ")")) > 0;
}

bool DeclarationNeant(int32_t CtCode) {
  // CT_CODE already names one return, so no month, group flag or family is needed here.
  return KELBdd::CompterNbEnregRequete(
             "DB_D_COMPTA", Format("SELECT LCT_CODE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d AND LCT_REF = \"NEANT\" AND "
                                   "LCT_TEXTE = \"X\"",
                                   CtCode)) > 0;
}

Currency MontantAcompteDeclare(TMemTable& Lignes, int32_t Annee, int32_t Mois, int32_t Genre) {
  // Kind 0 lets the dossier's type choose between 1 and 2; a type other than the two named has no
  // advance, and the amount is zero.
  if (Genre == 0) {
    switch (TypeTVADossier()) {
      case TTypeTVA::ttvaCA12A: Genre = 2; break;
      case TTypeTVA::ttvaCA12: Genre = 1; break;
      default: return Currency();
    }
  }
  // The date is searched as text, for example "01/03/2024" for month 3. The current index of
  // Lignes must therefore have three parts in this order: date, box, boolean.
  const std::string date = Format("01/%.2d/%.4d", Mois, Annee);
  const auto lire = [&](const char* boite, bool& Trouve) {
    // The search moves the caller's cursor in Lignes, and nothing puts it back.
    Trouve = Lignes.FindKey({Variant(date), Variant(boite), Variant(true)});
    return Trouve ? Lignes.FieldByName("LCT_TVA").AsCurrency() : Currency();
  };
  bool trouve = false;
  if (Genre == 1) {
    const Currency tva3 = lire("TVA3", trouve);
    // The presence of the line decides, not its amount: a TVA3 line at zero is returned, and
    // 3514_MONTANT is read only when TVA3 is missing.
    if (trouve) return tva3;
    const Currency montant = lire("3514_MONTANT", trouve);
    return trouve ? montant : Currency();
  }
  if (Genre == 2) {
    const Currency difference = lire("02", trouve) - lire("03", trouve);
    // A difference below zero is reported as zero: 300 in box 02 and 500 in box 03 give 0, not
    // -200. A missing line counts as zero.
    return difference < Currency() ? Currency() : difference;
  }
  return Currency();
}

// ---- Header of the return pages -------------------------------------------------------------------------------------

void ChargerEnteteDeclarationTVA(int32_t Y, int32_t M, std::vector<std::string>& Liste, bool AvecIdentification,
                                 bool Groupe, bool Acompte) {
  Liste.clear();
  const std::string famille = "CT_ACOMPTE = " + Booleen(Acompte) + " AND CT_GROUPE = " + Booleen(Groupe);

  // 1. The previous return of the family (for a regular one, not a first month of exercise left without return).
  bool precedente = false;
  int32_t annee = 0, mois = 0;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT CT_ANNEE, CT_MOIS FROM CERFA_TVA WHERE %s AND CT_ANNEE * 12 + CT_MOIS < %d ORDER "
                              "BY CT_ANNEE, CT_MOIS",
                              famille, Y * 12 + M));
    // The returns are sorted by year and month, so the last element is the latest one before the
    // requested month.
    std::vector<std::pair<int32_t, int32_t>> mois_;
    for (q->First(); !q->Eof(); q->Next()) mois_.emplace_back(q->Fields()[0]->AsInteger(), q->Fields()[1]->AsInteger());
    if (!mois_.empty()) {
      size_t i = mois_.size() - 1;
      // A regular return flagged by this test is passed over for the one before it. When it is the
      // only one, i is set to the size of the list, which the test below reads as "no previous
      // return".
      if (!Acompte && EstDebutExerciceSansDeclaration(mois_[i].first, mois_[i].second)) {
        if (i == 0) i = mois_.size();
        else --i;
      }
      if (i < mois_.size()) {
        precedente = true;
        annee = mois_[i].first;
        mois = mois_[i].second;
      }
    }
  }
  // 2, 3. The address and telephone of the previous return, and its due day.
  const std::string boiteJour = Groupe ? "JOURG" : "JOUR";
  // Stays 0 when there is no previous return or its day cannot be read; the day line at the end is
  // then written as 00.
  int32_t jour = 0;
  if (precedente) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        Format("SELECT LIGNE_CERFA_TVA.LCT_REF, LIGNE_CERFA_TVA.LCT_TEXTE FROM CERFA_TVA INNER JOIN LIGNE_CERFA_TVA ON "
               "CERFA_TVA.CT_CODE = LIGNE_CERFA_TVA.CT_CODE WHERE CERFA_TVA.%s AND CERFA_TVA.CT_GROUPE = %s AND "
               "CERFA_TVA.CT_ANNEE = %d AND CERFA_TVA.CT_MOIS = %d AND (LIGNE_CERFA_TVA.LCT_REF LIKE \"DECL_ADR*\" OR "
               "LIGNE_CERFA_TVA.LCT_REF = %s OR LIGNE_CERFA_TVA.LCT_REF = \"TELEPHONE\") ORDER BY LIGNE_CERFA_TVA.LCT_CODE",
               "CT_ACOMPTE = " + Booleen(Acompte), Booleen(Groupe), annee, mois, LitteralTVA(boiteJour)));
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string boite = q->Fields()[0]->AsString();
      const std::string texte = q->Fields()[1]->AsString();
      if (boite == boiteJour) {
        int32_t n = 0;
        // Only the first two characters are tried as a number, and a failed conversion leaves the
        // day as it was.
        if (TryStrToInt(texte.substr(0, 2), n)) jour = n;
      } else if (boite.rfind("DECL_ADR", 0) == 0 || boite == "TELEPHONE") {
        Liste.push_back(boite + "=" + texte);
      }
    }
  }
  // 4, 5. Period texts.
  const int32_t trimestre = (M - 1) / 3 + 1;
  // Months 1 to 3 fall in quarter 1, month 6 in quarter 2 and month 7 in quarter 3; only the first
  // quarter takes "er".
  const std::string texteTrimestre = Format("%d%s trimestre %.4d", trimestre, trimestre == 1 ? "er" : "ème", Y);
  Liste.push_back("TRIMESTRE=" + texteTrimestre);
  const int32_t periodicite = PeriodiciteTVA();
  if (periodicite == 1) {
    Liste.push_back("PERIODE=" + texteTrimestre);
    Liste.push_back("PDE_DECL_CA3=" + texteTrimestre);
  } else if (periodicite == 2) {
    TDateTime debut = 0, fin = 0;
    // The period is worked out from the last day of the month. Its two limits are written below as
    // whole day numbers, not as formatted dates.
    CalculerPeriodeTVA(EncodeDate(Y, M, DaysInAMonth(Y, M)), debut, fin);
    Liste.push_back("DATE_DEB_N=" + std::to_string(static_cast<int64_t>(debut)));
    Liste.push_back("DATE_DECL=" + std::to_string(static_cast<int64_t>(fin)));
    if (Acompte && TypeTVADossier() == TTypeTVA::ttvaCA12) {
      if (Y > 2014) {
        // Only June and November have a half-year name; another month leaves the part before
        // "semestre" empty.
        const std::string semestre = M == 6 ? "1er" : M == 11 ? "2ème" : "";
        Liste.push_back("PDE_DECL_CA3=" + Format("%s semestre %.4d", semestre, Y));
      } else {
        Liste.push_back("PDE_DECL_CA3=" + texteTrimestre);
      }
    }
  } else {
    const std::string texteMois = Format("%s %.4d", NomsMois[M - 1], Y);
    Liste.push_back("PERIODE=" + texteMois);
    Liste.push_back("PDE_DECL_CA3=" + texteMois);
  }
  // 6. Period reference.
  const std::string regime = RegimeDossier();
  // '0' is kept for a regime that the table below does not list.
  char chiffre = '0';
  for (const auto& [r, c] : {std::pair{"ES", '1'}, {"EO", '1'}, {"ET", '1'}, {"AET", '1'}, {"EM", '1'}, {"AER", '1'},
                             {"AM", '2'}, {"RM", '7'}, {"RS", '7'}, {"RT", '7'}, {"ST", '3'}, {"ADT", '8'}, {"AST", '8'}})
    if (regime == r) chiffre = c;
  std::string p(1, chiffre);
  if (TypeCerfaTexte() != "CA12") {
    // With periodicity 1 the integer division numbers the quarters: months 3, 6, 9 and 12 give 31,
    // 32, 33 and 34. Otherwise the month itself is written on two digits.
    p += periodicite == 1 ? Format("%.2d", M / 4 + 31) : Format("%.2d", M);
  } else {
    int da = 0, dm = 0, dj = 0, fa = 0, fm = 0, fj = 0;
    DecodeDate(DebutExercice(), da, dm, dj);
    DecodeDate(FinExercice(), fa, fm, fj);
    // 99 marks an exercise that is exactly one calendar year, from 1 January to 31 December; any
    // other exercise gives 98.
    p += (dm == 1 && dj == 1 && fm == 12 && fj == 31 && da == fa) ? "99" : "98";
  }
  // This brings p to five characters, one for the regime, two for the period and two for the year,
  // which the cuts below rely on. Regime AM with a monthly return for March 2024 gives "20324",
  // shown as "2 03 24".
  p += Format("%.2d", Y % 100);
  Liste.push_back("PER1=" + p.substr(0, 1) + " " + p.substr(1, 2) + " " + p.substr(3, 2));
  // 7. Identity.
  std::string reference;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE CAB_CODE = " + LitteralTVA(CodeCabinetEnCours()) +
                           " AND DOS_CODE = " + LitteralTVA(CodeDossierEnCours()));
    q->First();
    if (!q->Eof()) {
      const auto champ = [&](const char* c) { return q->FieldByName(c).AsString(); };
      const std::string frp = champ("DOS_FRP");
      // Takes characters 8 to 13 and then 14 and 15 of DOS_FRP. The length tests are needed
      // because substr throws when it starts beyond the end; a short value gives a shorter or
      // empty reference.
      reference = (frp.size() > 7 ? frp.substr(7, 6) : std::string()) + (frp.size() > 13 ? frp.substr(13, 2) : std::string());
      if (AvecIdentification) {
        Liste.push_back("SIREN=" + champ("DOS_SIREN"));
        Liste.push_back("RS=" + champ("DOS_RS"));
        if (!Trim(champ("DOS_CEE")).empty()) Liste.push_back("TVA_INTRACOM=FR" + champ("DOS_CEE") + champ("DOS_SIREN"));
        std::string statut;
        // This database is optional: when it is absent or not connected, the STATUT line is still
        // written, with an empty value.
        if (const TKELDataBase* plaquette = TKELDataBase::ChercherDataBase("DB_C_PLAQVR"); plaquette != nullptr && plaquette->Connected()) {
          std::unique_ptr<TKELQuery> s = KELBdd::CreerRequete(
              "DB_C_PLAQVR", "SELECT EDI_CODE FROM EDI_TFJ WHERE STA_CODE = " + LitteralTVA(champ("STA_CODE")));
          s->First();
          if (!s->Eof()) statut = s->Fields()[0]->AsString();
        }
        Liste.push_back("STATUT=" + statut);
        std::unique_ptr<TKELQuery> r =
            KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP = \"TVA\"");
        r->First();
        Liste.push_back("ROF=" + (r->Eof() ? std::string() : r->Fields()[0]->AsString()));
      }
      // These lines do not depend on AvecIdentification. "A" takes them from the current dossier's
      // own row; "M" takes them from the dossier named in DOS_AU.
      const std::string typeAU = champ("DOS_TYPE_AU");
      if (typeAU == "A") {
        AjouterAssujettiUnique(Liste, NomDossier(), champ);
        Liste.push_back("REGIME_TVA_AU=" + champ("DOS_REG_AU"));
      } else if (typeAU == "M" && !Trim(champ("DOS_AU")).empty()) {
        std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(
            "DB_C_COMMUN", "SELECT * FROM DOSSIER WHERE CAB_CODE = " + LitteralTVA(CodeCabinetEnCours()) +
                               " AND DOS_CODE = " + LitteralTVA(champ("DOS_AU")));
        // The other dossier is used only when exactly one row answers; otherwise the lines are
        // left out without an error.
        if (t->RecordCount() == 1) {
          t->First();
          const auto tete = [&](const char* c) { return t->FieldByName(c).AsString(); };
          std::string nom = Trim(tete("DOS_TITRE")).empty() ? Trim(tete("DOS_RS")) : Trim(tete("DOS_TITRE")) + " " + Trim(tete("DOS_RS"));
          // The first name is added only when DOS_MORALE is false.
          if (!t->FieldByName("DOS_MORALE").AsBoolean()) nom += " " + Trim(tete("DOS_PRENOM"));
          AjouterAssujettiUnique(Liste, nom, tete);
        }
      }
    }
  }
  // 8. Optical line.
  Liste.push_back("OPTIQUE=" + reference + "0" + p + "11");
  // 9. Deadline.
  int32_t moisLimite = 0, anneeLimite = Y;
  // Under AET, a month that ends a quarter is due two months later, so 3 gives 5 and 12 gives
  // February of the next year; the other months are due within the month itself. The other regimes
  // use the following month, with December moving to January of the next year.
  if (regime == "AET") {
    if (M == 3 || M == 6 || M == 9) moisLimite = M + 2;
    else if (M == 12) {
      moisLimite = 2;
      anneeLimite = Y + 1;
    } else {
      moisLimite = M;
    }
  } else if (M == 12) {
    moisLimite = 1;
    anneeLimite = Y + 1;
  } else {
    moisLimite = M + 1;
  }
  // The day carried over may not exist in the deadline's month: 31 becomes 30 in April, and 28 or
  // 29 in February.
  jour = std::min(jour, static_cast<int32_t>(DaysInAMonth(anneeLimite, moisLimite)));
  Liste.push_back(boiteJour + "=" + Format("%.2d", jour));
  Liste.push_back(std::string("MOIS=") + MoisCourts[moisLimite - 1]);
  Liste.push_back("ANNEE=" + std::to_string(anneeLimite));
  // 10, 11.
  Liste.push_back("DATE_SIGNATURE=" + DateToStr(Now()));
  if (GroupeTVA() && !Groupe) Liste.push_back("GROUPE=X");
}

void LireAdresseCDI(std::string& Nom, std::string& Rue, std::string& Complement, std::string& Ville) {
  TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE();
  // PARAMETRE is refreshed before PAR_ID_CDI is looked up below.
  if (parametre != nullptr) KELBdd::RafraichirTables({parametre});
  const std::string cdi = Trim(ParametreTVATexte("PAR_ID_CDI"));
  // Without a tax office code, or when no DESTINATAIRE row has it, the four strings are left
  // untouched, so the caller must give them their default values.
  if (cdi.empty()) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", "SELECT DEST_LIB, DEST_NUM_VOIE, DEST_NOM_VOIE, DEST_CPLT, DEST_CP, DEST_VILLE FROM DESTINATAIRE "
                     "WHERE DEST_CODE = " +
                         LitteralTVA(cdi));
  q->First();
  if (q->Eof()) return;
  const auto champ = [&](const char* c) { return q->FieldByName(c).AsString(); };
  Nom = champ("DEST_LIB");
  Rue = Trim(champ("DEST_NUM_VOIE")) + " " + Trim(champ("DEST_NOM_VOIE"));
  Complement = champ("DEST_CPLT");
  Ville = champ("DEST_CP") + " " + champ("DEST_VILLE");
}

}  // namespace kel
