// The dossier's trial balance in the tax package: the balance of the filed exercise and the one before built
// for the BALANC message and its account codes made suitable, the BALANC lines and totals, and the balance by
// account root of the approved management centres (TMP_BAL_OG) with its form OG01 / OG52.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/tdfc/BalanceOG.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

using namespace tdfc;

namespace {

const char* const TableBalanc = "TMP_TDFCBALANC";
const char* const MessageBalanc = "BCG;B;OBCM";
const char* const RaisonNumerique = "- certains comptes comportent des caractères non-numériques.";
const char* const RaisonLongueur = "- la longueur des comptes généraux n'est pas identique pour tous.";

// Removes every occurrence of the message and does nothing if it is absent.
void RetirerMessage(TStringList& Messages, const std::string& Message) {
  Messages.erase(std::remove(Messages.begin(), Messages.end(), Message), Messages.end());
}
// Queries the table on each call, so it sees the codes already changed by
// RenumeroterComptesBalance as well as those still to come.
bool ExisteCode(const std::string& Code) {
  return !KELBdd::CreerRequete(Temp(), Format("SELECT CPT_CODE FROM %s WHERE CPT_CODE = %s", TableBalanc,
                                              Litteraux().Texte(Code)))
              ->Eof();
}
bool ExisteDebut(const std::string& Debut) {
  return !KELBdd::CreerRequete(Temp(), Format("SELECT CPT_CODE FROM %s WHERE CPT_CODE LIKE %s", TableBalanc,
                                              Litteraux().Texte(Debut + "%")))
              ->Eof();
}
// A null amount counts as zero, so callers can compare and add without testing the field.
Currency Montant(TKELQuery& Q, const char* Champ) {
  const TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
}
Currency Abs(Currency C) { return C < Currency() ? Currency() - C : C; }

}  // namespace

// ---- The BALANC message's balance -----------------------------------------------------------------------------------

void TGenerationTDFC::PreparerBalanceDossier(TStringList& Messages) {
  // The same heading is set again in ControlerBalanceDossier, which can thus run on its own over a
  // table already built.
  DefinirZoneEnCours("Balance OG", "Balance du dossier (BALANC)", 0, 0, "");
  {
    // The block ends the life of the builder before the control step reads the table.
    TCreationTableBalArc balance;
    balance.SetFourchettes({TFourchette{"C", "CZZZZZZZZZZZZ"}, TFourchette{"F", "FZZZZZZZZZZZZ"},
                            TFourchette{"1", "899999999999"}});
    TPeriodes periodes{};
    // Period 0 is the filed exercise and period 1 the one before; they give the _PER0 and _PER1
    // columns their meaning in the rest of the code.
    periodes[0] = {DebutExercice(), FinExercice()};
    periodes[1] = {DebutExerciceNMoins(1), FinExerciceNMoins(1)};
    balance.SetPeriodes(periodes);
    balance.MonnaieBal = 'N';
    balance.NomTable = TableBalanc;
    balance.CollectifsG = false;
    balance.DetailCF = false;
    balance.CollectifsCF = true;
    balance.SetNiveauAnalytique("");
    balance.Executer();
  }
  ControlerBalanceDossier(Messages);
}

void TGenerationTDFC::ControlerBalanceDossier(TStringList& Messages) {
  DefinirZoneEnCours("Balance OG", "Balance du dossier (BALANC)", 0, 0, "");
  DataModuleBDDCommun().RafraichirDBTemp();
  // A balance without any account that moved has nothing to send (the profit and loss lines added below
  // would otherwise always fill it).
  if (KELBdd::CreerRequete(Temp(), Format("SELECT CPT_CODE FROM %s", TableBalanc))->Eof()) {
    // Withdrawing the message from the caller's list is what excludes the balance; the warning
    // only tells the user why.
    RetirerMessage(Messages, MessageBalanc);
    AjouterErreurEDI("", "La balance n'est pas générée, car elle ne comportait aucun compte mouvementé.",
                     tmAvertissement);
    return;
  }
  const int32_t longueur = LongueurCompteDossier();
  // GenererBalance carries the result of the year before to a 120 or 129 line, so one of each must
  // exist. The rows are added with zero amounts and are skipped there when no result is left to
  // carry.
  for (const auto& [racine, libelle] : {std::pair{"120", "Bénéfice"}, std::pair{"129", "Perte"}}) {
    if (ExisteDebut(racine)) continue;
    std::string code = racine;
    // Zeros bring the code to the dossier's account length, so that the added row does not itself
    // break the equal-length rule: length 6 gives 120000.
    if (longueur > 3) code += std::string(static_cast<size_t>(longueur) - 3, '0');
    KELBdd::ExecuterSQL(Temp(), Format("INSERT INTO %s (CPT_CODE, CPT_LIB, CPT_CATEG, DEB_PER0, CRE_PER0, SOLDE_PER0, "
                                       "DEB_PER1, CRE_PER1, SOLDE_PER1) VALUES (%s, %s, 'G', 0, 0, 0, 0, 0, 0)",
                                       TableBalanc, Litteraux().Texte(code), Litteraux().Texte(libelle)));
  }
  DataModuleBDDCommun().RafraichirDBTemp();

  // The codes: all digits and of one length.
  enum { Aucune, CollectifsSeuls, OrdinairesIrreguliers } marque = Aucune;
  bool longueurs = false, numeriques = false;
  {
    // The bare codes 40 and 41 are left out of the check. The query is released at the end of the
    // block, before the table is updated.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        Temp(), Format("SELECT CPT_CODE FROM %s WHERE CPT_CODE <> '40' AND CPT_CODE <> '41'", TableBalanc));
    size_t reference = 0;
    bool premier = true;
    for (; !q->Eof() && !(longueurs && numeriques); q->Next()) {
      const std::string code = q->FieldByName("CPT_CODE").AsString();
      // The first row read sets the length that the others are compared with.
      if (premier) reference = code.size();
      premier = false;
      const bool collectif = Commence(code, "40 ") || Commence(code, "41 ");
      // This step only leaves the state Aucune, so it cannot undo OrdinairesIrreguliers once an
      // ordinary account has failed.
      if (collectif && marque == Aucune) marque = CollectifsSeuls;
      int64_t n = 0;
      const bool longueurDiffere = code.size() != reference;
      const bool nonNumerique = !TryStrToInt64(code, n);
      longueurs = longueurs || longueurDiffere;
      numeriques = numeriques || nonNumerique;
      if ((longueurDiffere || nonNumerique) && !collectif) marque = OrdinairesIrreguliers;
    }
  }
  if (!longueurs && !numeriques) return;
  // When the irregular codes are collective ones, they are renumbered without asking; an irregular
  // ordinary account leads to the question below.
  if (marque == CollectifsSeuls) {
    RenumeroterComptesBalance();
    return;
  }
  std::string question = "Attention ! La balance n'est pas conforme au cahier des charges EDI-TDFC car :\r";
  if (numeriques) question += std::string(RaisonNumerique) + "\r";
  if (longueurs) question += std::string(RaisonLongueur) + "\r";
  question += "\rUn traitement supplémentaire est nécessaire. \rSi vous n'autorisez pas le traitement, la balance sera "
              "exclue.\rSouhaitez-vous continuer ?";
  if (KelMessageDlg::Afficher(question, mtWarning, mbYesNo, 0, mrYes) == mrYes) {
    RenumeroterComptesBalance();
    return;
  }
  // After a refusal the balance is left out and the warning repeats the reasons shown in the
  // question.
  RetirerMessage(Messages, MessageBalanc);
  std::string raisons;
  if (numeriques) raisons = RaisonNumerique;
  if (longueurs) raisons += (raisons.empty() ? "" : "\r") + std::string(RaisonLongueur);
  AjouterErreurEDI("", "La balance n'est pas générée, car elle comportait des erreurs :", tmAvertissement, raisons);
}

// Turns each code into twelve digits: other characters become 0, longer codes are cut and shorter
// ones filled with zeros on the right. "40 " becomes 400000000000.
void TGenerationTDFC::RenumeroterComptesBalance() {
  TStringList codes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(Temp(), Format("SELECT CPT_CODE FROM %s ORDER BY CPT_CODE", TableBalanc));
    // The codes are copied first because the loop below changes the very column the query reads
    // and sorts by.
    for (; !q->Eof(); q->Next()) codes.push_back(q->FieldByName("CPT_CODE").AsString());
  }
  for (const std::string& ancien : codes) {
    std::string nouveau = ancien;
    for (char& c : nouveau)
      if (!std::isdigit(static_cast<unsigned char>(c))) c = '0';
    if (nouveau.size() > 12) nouveau.resize(12);
    nouveau.append(12 - nouveau.size(), '0');
    // A code already on twelve digits keeps its number, and the search for a free one steps over
    // it. "401" and "401000" both lead to 401000000000, so the second becomes 401000000001.
    if (nouveau == ancien) continue;
    // The next free number, kept on twelve digits.
    while (ExisteCode(nouveau)) nouveau = Format("%.12lld", std::atoll(nouveau.c_str()) + 1);
    KELBdd::ExecuterSQL(Temp(), Format("UPDATE %s SET CPT_CODE = %s WHERE CPT_CODE = %s", TableBalanc,
                                       Litteraux().Texte(nouveau), Litteraux().Texte(ancien)));
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}

// Appends to Sortie and continues the caller's NbSegments, resetting neither. A first pass finds
// the result of the year before, which must be known early because 120 and 129 sort before classes
// 6 and 7.
void TGenerationTDFC::GenererBalance(int32_t& NbSegments, std::string& Sortie) {
  Currency resultat, totalDebit1, totalCredit1, totalDebitSolde, totalCreditSolde;
  size_t largeur = 0;
  bool avec129 = false;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(Temp(), Format("SELECT CPT_CODE, SOLDE_PER1 FROM %s ORDER BY CPT_CODE", TableBalanc));
    for (bool premier = true; !q->Eof(); q->Next(), premier = false) {
      const std::string code = q->FieldByName("CPT_CODE").AsString();
      if (premier) largeur = code.size();
      // Debit is positive here, so a result above zero is a loss and one below zero a profit.
      if (Commence(code, "6") || Commence(code, "7")) resultat += Montant(*q, "SOLDE_PER1");
      if (Commence(code, "129")) avec129 = true;
    }
  }
  // Counts the segment as it writes it. A zero amount goes out with status "62" whatever status
  // the caller gives.
  auto moa = [&](const char* Qualifiant, Currency M, const char* Statut) {
    ++NbSegments;
    Sortie += M == Currency() ? SegmentMOA(Qualifiant, "EUR", "5", Currency(), "62")
                              : SegmentMOA(Qualifiant, "EUR", "5", M, Statut);
  };
  int32_t lignes = 0;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Temp(), Format("SELECT * FROM %s ORDER BY CPT_CODE", TableBalanc));
  for (; !q->Eof(); q->Next()) {
    std::string code = q->FieldByName("CPT_CODE").AsString();
    const Currency deb0 = Montant(*q, "DEB_PER0"), cre0 = Montant(*q, "CRE_PER0");
    // Keeps a 120 or 129 line without amounts from being skipped while a result is still waiting.
    const bool resultatAReporter = (Commence(code, "120") || Commence(code, "129")) && resultat != Currency();
    if (deb0 == Currency() && cre0 == Currency() && Montant(*q, "DEB_PER1") == Currency() &&
        Montant(*q, "CRE_PER1") == Currency() && !resultatAReporter)
      continue;
    ++lignes;
    ++NbSegments;
    Sortie += SegmentLIN(lignes);
    Currency d1, c1;
    // Classes 6 and 7 get no opening position, so their amounts of the year before reach the
    // message only through the result carried below.
    if (!Commence(code, "6") && !Commence(code, "7")) {
      d1 = Montant(*q, "DEB_PER1");
      c1 = Montant(*q, "CRE_PER1");
      if (resultatAReporter) {
        // A profit goes to the credit of the first 120 line. A loss waits for 129 if there is one,
        // else it goes to the debit of 120. Setting the result to zero prevents a second
        // carry-over.
        if (Commence(code, "129")) {
          (resultat < Currency() ? c1 : d1) += Abs(resultat);
          resultat = Currency();
        } else if (resultat > Currency() && !avec129) {
          d1 += resultat;
          resultat = Currency();
        } else if (resultat < Currency()) {
          c1 += Abs(resultat);
          resultat = Currency();
        }
      }
      const Currency position = d1 - c1;
      if (position > Currency()) {
        moa("518", position, "29");
        totalDebit1 += position;
      } else if (position < Currency()) {
        moa("519", Abs(position), "30");
        totalCredit1 += Abs(position);
      } else {
        moa("518", Currency(), "62");
      }
    }
    // The opening is reduced to its net side before it is subtracted: 1000 debit and 400 credit
    // become 600 debit, so a DEB_PER0 of 900 leaves a movement of 300.
    if (d1 != Currency() && c1 != Currency()) {
      if (d1 > c1) {
        d1 -= c1;
        c1 = Currency();
      } else {
        c1 -= d1;
        d1 = Currency();
      }
    }
    const Currency mouvementDebit = deb0 - d1, mouvementCredit = cre0 - c1;
    // A negative movement is sent as a positive amount under another qualifier. A 120 line without
    // amounts that receives a profit of 500 has a credit movement of -500, sent as 500 under
    // "373".
    if (mouvementDebit != Currency()) moa(mouvementDebit > Currency() ? "375" : "380", Abs(mouvementDebit), "29");
    if (mouvementCredit != Currency()) moa(mouvementCredit > Currency() ? "374" : "373", Abs(mouvementCredit), "30");
    const Currency solde = Montant(*q, "SOLDE_PER0");
    if (solde > Currency()) {
      moa("516", solde, "29");
      totalDebitSolde += solde;
    } else if (solde < Currency()) {
      moa("517", Abs(solde), "30");
      totalCreditSolde += Abs(solde);
    } else {
      moa("516", Currency(), "62");
    }
    // Shorter codes are filled to the width of the first code; longer ones are left as they are.
    if (code.size() < largeur) code.append(largeur - code.size(), '0');
    ++NbSegments;
    Sortie += SegmentCPT("4", code, "", q->FieldByName("CPT_LIB").AsString(), "");
  }
  // The control count covers the lines written, not the rows read, since rows without amounts were
  // skipped.
  ++NbSegments;
  Sortie += SegmentEQN(lignes, 11);
  moa("522", totalDebit1, "29");
  moa("523", totalCredit1, "30");
  moa("520", totalDebitSolde, "29");
  moa("521", totalCreditSolde, "30");
}

}  // namespace kel

namespace kel {

using namespace tdfc;

// Clears Sortie but continues the caller's NbZones and NbSegments, so zone numbers follow on from
// what was produced before.
void TGenerationTDFC::GenererBalanceOGA(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie) {
  Sortie.clear();
  // The table is rebuilt on each call, so the form reflects the dossier's present accounts.
  ChargementBalanceTMP();
  const std::string formulaire = CodeBalanceOG(PlanReferenceDossier());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Temp(), "SELECT * FROM TMP_BAL_OG ORDER BY CPT_RACINE");
  int32_t ligne = 0;
  for (; !q->Eof(); q->Next()) {
    const Currency montants[] = {Montant(*q, "CPT_MVT_DEB"), Montant(*q, "CPT_MVT_CRE"), Montant(*q, "CPT_SOLDE_DEB"),
                                 Montant(*q, "CPT_SOLDE_CRE")};
    // Such rows can exist: two accounts of one root, opening at 100 debit and 100 credit and
    // unchanged since, leave four zero columns. They take no line number.
    if (std::all_of(std::begin(montants), std::end(montants), [](Currency c) { return c == Currency(); })) continue;
    ++ligne;
    // Each zone is three segments, SEQ, IND and the value. A row with two amounts makes four zones
    // and twelve segments.
    auto zone = [&](const char* Balise, const char* Zone, const std::string& Segment) {
      ++NbZones;
      ++NbSegments;
      Sortie += SegmentSEQ(NbZones);
      ++NbSegments;
      Sortie += SegmentIND(Millesime, 0, ligne, "", formulaire, Zone, Balise);
      ++NbSegments;
      Sortie += Segment;
    };
    zone("RFF", "AA", SegmentRFF("ZZZ", q->FieldByName("CPT_RACINE").AsString()));
    zone("FTX", "AE", SegmentFTX("", q->FieldByName("CPT_INT").AsString()));
    // The codes run parallel to montants, so both lists must keep the same order; "AE" is absent
    // because the label uses it.
    const char* const zones[] = {"AB", "AC", "AD", "AF"};
    for (int i = 0; i < 4; ++i)
      if (montants[i] != Currency()) zone("MOA", zones[i], SegmentMOA(montants[i]));
  }
}

}  // namespace kel
