// The bank-statement allocations brought back from the web (see RecuperationCptKELBanque.h).
#include "dossier/web/RecuperationCptKELBanque.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/web/IntegrationWebDonnees.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "ui/AffichageListeErreurs.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

TKELDataBase& BaseWebBanque() { return DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(); }

// Puts a text value between double quotes for the statements below. They are queued as plain
// strings and run later, so the values have to be part of the text.
std::string LitteralBanque(const std::string& Texte) { return EntreGuillemetsDoubles(Texte); }

// True for an empty text too, since nothing but spaces and tabs is searched for.
bool EstBlancBanque(const std::string& Texte) { return Texte.find_first_not_of(" \t") == std::string::npos; }

// An amount as the report writes it: two decimals, the user's separators and currency.
std::string MontantRapportBanque(Currency Montant) {
  const TFormatSettings& f = FormatSettings();
  // Works on whole centimes without the sign, which is handed separately to the currency
  // formatting: -1234.5 gives 123450 here, then "1234" and "50".
  const int64_t centimes = std::llabs(static_cast<long long>(std::llround(Montant.EnDouble() * 100)));
  std::string entier = std::to_string(centimes / 100);
  // Goes from right to left so that the positions still to come stay valid: "1234567" gets a
  // separator at 4, then at 1.
  for (int i = static_cast<int>(entier.size()) - 3; i > 0; i -= 3) entier.insert(static_cast<size_t>(i), 1, f.ThousandSeparator);
  return PlacerSymboleMonetaire(entier + f.DecimalSeparator + Format("%02d", static_cast<int>(centimes % 100)),
                                Montant < Currency(), f);
}

// First column of the first row, 0 without a row or on a null value. A MAX over no rows returns
// null, so numbering starts from 0 there.
int32_t EntierRequeteBanque(const std::string& Base, const std::string& Requete) {
  auto q = KELBdd::CreerRequete(Base, Requete);
  q->First();
  return q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsInteger();
}

}  // namespace

TRecuperationCptKELBanque::TRecuperationCptKELBanque()
    : TransactionSynchro(std::make_unique<TTransaction>(BaseWebBanque())) {
  // The web deletions wait for the dossier's writes, however many are queued: none goes out on its own.
  TransactionSynchro->MaxRequetes = std::numeric_limits<int32_t>::max();
  // Recuperer runs inside DoubleBarreRecup.Executer(). The callback holds this, so the object must
  // stay in place while the bars run.
  DoubleBarreRecup.SurTraitement = [this](TBarresProgression*) { Recuperer(); };
}

TRecuperationCptKELBanque::~TRecuperationCptKELBanque() = default;

// Counts the reported lines apart from the report's text, because TraiterReleve also adds headings
// and blank lines. The count alone decides whether the report is kept.
void TRecuperationCptKELBanque::Signaler(const std::string& Ligne) {
  FErreurs.Ajouter(Ligne);
  ++FNbErreurs;
}

// Gathers the statements announced in the web journal, runs Recuperer on them under the progress
// bars, then completes or empties the report. The result is true even when journal rows were
// skipped.
bool TRecuperationCptKELBanque::Executer() {
  auto journal = KELBdd::CreerRequete(BaseWebBanque(), "select * from SYNCHRO_ENREG where se_fonc_code = \"CIRB\"");
  for (journal->First(); !journal->Eof(); journal->Next()) {
    int32_t code = 0;
    try {
      code = StrToInt(Trim(journal->FieldByName("SE_REQUETE").AsString()));
    } catch (const std::exception& e) {
      // A row whose text is not a number is skipped before its SE_CODE is noted, so this run does
      // not delete it from the journal.
      AfficherMessage(e.what(), mtWarning, mbOKSeul);
      continue;
    }
    // A statement announced twice is applied once: its splits would otherwise be inserted twice.
    if (std::find(FListeReleve.begin(), FListeReleve.end(), code) == FListeReleve.end()) FListeReleve.push_back(code);
    // Every row is noted, repeats included, so that they are deleted together: rows 10 and 11 both
    // announcing statement 7 give one entry in FListeReleve and {10, 11} here.
    FLignesJournal[code].push_back(journal->FieldByName("SE_CODE").AsInteger());
  }
  // The read of SYNCHRO_ENREG is closed before the processing, which ends by deleting rows of that
  // table.
  journal.reset();

  if (!FListeReleve.empty()) {
    DoubleBarreRecup.SetTitre("Intégration des relevés bancaires...");
    DoubleBarreRecup.SetIntituleHaut("Traitement des relevés...");
    DoubleBarreRecup.SetMaxBarreHaut(static_cast<int>(FListeReleve.size()) + 1);
    DoubleBarreRecup.Executer();
  }

  // Without a reported line the report holds just task notes and blank lines. Emptying it keeps
  // the caller from showing a list.
  if (FNbErreurs > 0) {
    TStringList& lignes = FErreurs.Lignes();
    lignes.insert(lignes.begin(), {"Compte-rendu de la ventilation automatique de la TVA lors de l'intégration des relevés bancaires",
                                   Format("%d ligne(s) non ventilée(s) automatiquement.", FNbErreurs), ""});
  } else {
    FErreurs.Vider();
  }
  return true;
}

// Works in three stages: TraiterReleve queues the local statements and the web deletions, the
// local ones run in one transaction, then the web batch is sent. The local commit must come first,
// otherwise a failure could leave the allocations in neither database.
void TRecuperationCptKELBanque::Recuperer() {
  DoubleBarreRecup.SetIntituleBas("Récupération des données...");
  int haut = 0;
  for (int32_t releve : FListeReleve) {
    TraiterReleve(releve);
    DoubleBarreRecup.SetPositionBarreHaut(++haut);
  }

  DoubleBarreRecup.SetMaxBarreBas(static_cast<int>(FListeRequetes.size()) + 1);
  DoubleBarreRecup.SetPositionBarreBas(0);
  DoubleBarreRecup.SetIntituleBas("Enregistrement des données...");
  TKELDataBase& locale = DataModuleBDDCompta().DatabaseD_COMPTA();
  locale.DebutBlocTransactionnel(false);
  try {
    int bas = 0;
    for (const std::string& requete : FListeRequetes) {
      KELBdd::ExecuterSQL("DB_D_COMPTA", requete);
      DoubleBarreRecup.SetPositionBarreBas(++bas);
    }
  } catch (...) {
    // The web rows stay: the statements are applied again by the next run.
    locale.AnnulerBlocTransactionnel();
    // Rethrowing also skips the sending of the web batch and the progress update below.
    throw;
  }
  locale.FinBlocTransactionnel();

  // Sent in blocks of the usual size.
  TransactionSynchro->MaxRequetes = 1000;
  TransactionSynchro->Valider();

  DoubleBarreRecup.SetIntituleBas("Mise à jour de l'avancement...");
  // Progress is counted from the rows of KEL_BANQUE_LIGNE, so it has to wait until the queued
  // statements are committed.
  for (int32_t releve : FListeReleve) {
    MettreAJourAvancement(releve);
    DoubleBarreRecup.SetPositionBarreHaut(++haut);
    DoubleBarreRecup.SetPositionBarreBas(DoubleBarreRecup.Position(1) + 1);
  }
}

// Queues the work of one statement and writes nothing to either database itself. The web rows are
// marked for deletion once at least one of their lines exists in the dossier.
void TRecuperationCptKELBanque::TraiterReleve(int32_t KelCode) {
  {
    auto tache = KELBdd::CreerRequete(BaseWebBanque(), Format("SELECT TA_NOTE FROM TACHE WHERE KEL_CODE = %d", KelCode));
    tache->First();
    // The note of the statement's task heads its part of the report; the heading is blank when
    // there is no task.
    FErreurs.Ajouter(tache->Eof() ? std::string() : tache->FieldByName("TA_NOTE").AsString());
    FErreurs.Ajouter("");
  }
  // Only the line code is used: the accounts come from the review window's table.
  const std::string requete = Format("select kel_li_code from KEL_BANQUE_INFO where (kel_code = %d) order by kel_li_code", KelCode);
  DoubleBarreRecup.SetMaxBarreBas(KELBdd::CompterNbEnregRequete(BaseWebBanque(), requete));
  DoubleBarreRecup.SetPositionBarreBas(0);
  auto lignes = KELBdd::CreerRequete(BaseWebBanque(), requete);
  bool applique = false;
  int bas = 0;
  for (lignes->First(); !lignes->Eof(); lignes->Next()) {
    const int32_t code = lignes->FieldByName("kel_li_code").AsInteger();
    // The lot comes from the dossier's own line. A line that no longer exists there is passed
    // over.
    auto locale = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT KEL_LI_LOT, KEL_LI_NATM FROM KEL_BANQUE_LIGNE WHERE KEL_LI_CODE = %d", code));
    locale->First();
    if (!locale->Eof()) {
      // Set before the nature is tested: a statement whose lines were all split by an earlier run
      // must still have its leftover web rows removed.
      applique = true;
      // A line whose VAT was already split off here comes back only when the web rows outlived a run
      // whose web batch failed: splitting it again would add its VAT line twice.
      if (Trim(locale->FieldByName("KEL_LI_NATM").AsString()) != "M")
        TraiterLigne(KelCode, code, locale->FieldByName("KEL_LI_LOT").AsInteger());
    }
    DoubleBarreRecup.SetPositionBarreBas(++bas);
  }
  if (applique) {
    for (const char* table : {"KEL_BANQUE_INFO", "KEL_BANQUE_VENTILE", "KEL_BANQUE_RELEVE"})
      TransactionSynchro->ExecuterSQL(Format("DELETE FROM %s WHERE KEL_CODE = %d", table, KelCode));
    // Only the journal rows read: one written on the web meanwhile stays for the next run.
    for (int32_t seCode : FLignesJournal[KelCode])
      TransactionSynchro->ExecuterSQL(Format("DELETE FROM SYNCHRO_ENREG WHERE SE_CODE = %d", seCode));
    TransactionSynchro->ExecuterSQL(Format("DELETE FROM TACHE WHERE (KEL_CODE = %d)", KelCode));
    // The task exists on both sides. This deletion joins the local transaction, the one above goes
    // with the web batch.
    FListeRequetes.push_back(Format("DELETE FROM TACHE WHERE (KEL_CODE = %d)", KelCode));
  }
  FErreurs.Ajouter("");
}

namespace {

// One row of the temporary bank table. A bank line has a single row, or several once split;
// Ventile then marks the row standing for the original line.
struct TLigneTmpBanque {
  bool Ventile = false;
  std::string Piece, Compte, Libelle, Note, Document;
  Currency Debit, Credit;
  TDateTime Date = 0;
};

// Is a VAT split wanted for the rows of one bank line.
bool VentilationTVASouhaitee(const std::vector<TLigneTmpBanque>& Lignes) {
  // An unsplit line is judged on its one account.
  if (Lignes.size() == 1) return EstCompteHT(Lignes[0].Compte);
  bool ht = false;
  for (const TLigneTmpBanque& l : Lignes) {
    // A row on a 445 account (VAT in the French chart of accounts) means the VAT was already
    // entered by hand. It rules out the automatic split for all the rows, wherever it stands: 6061
    // with 44566 gives false.
    if (l.Compte.size() > 2 && l.Compte.compare(0, 3, "445") == 0) return false;
    if (EstCompteHT(l.Compte)) ht = true;
  }
  return ht;
}

// Original and modified amounts start equal. Lot, KelCode and Ordre are left alone, so
// TraiterLigne can refill the same record for each row without losing its numbering.
void RemplirEnregBanque(TEnregKelBanqueLigne& E, const TLigneTmpBanque& L) {
  E.Piece = L.Piece;
  E.Compte = L.Compte;
  E.Debit = E.DebitM = L.Debit;
  E.Credit = E.CreditM = L.Credit;
  E.Libelle = L.Libelle;
  E.DateM = L.Date;
  E.Note = L.Note;
  E.Document = L.Document;
  E.Nature = 'O';
}

}  // namespace

// Turns the reviewed rows of one bank line into queued statements: an update for a single row,
// otherwise a rewritten original line and one or two inserted lines per split.
void TRecuperationCptKELBanque::TraiterLigne(int32_t KelCode, int32_t CodeLigne, int32_t Lot) {
  std::vector<TLigneTmpBanque> lignes;
  {
    auto tmp = KELBdd::CreerRequete("DB_TEMP", Format("SELECT * FROM TMP_RECUP_KEL_BANQUE WHERE (KEL_LI_CODE = %d) ORDER BY TMP_KEL_CODE", CodeLigne));
    for (tmp->First(); !tmp->Eof(); tmp->Next()) {
      TLigneTmpBanque l;
      l.Ventile = !tmp->FieldByName("KEL_VENTILE").IsNull() && tmp->FieldByName("KEL_VENTILE").AsBoolean();
      l.Piece = tmp->FieldByName("KEL_PIECE").AsString();
      l.Compte = Trim(tmp->FieldByName("KEL_CPT").AsString());
      // A null amount counts as 0, and rounding here lets the later comparisons with zero be
      // exact.
      l.Debit = KELFormater::ArrondiMonnetaire(tmp->FieldByName("KEL_DEB").IsNull() ? 0.0 : tmp->FieldByName("KEL_DEB").AsFloat());
      l.Credit = KELFormater::ArrondiMonnetaire(tmp->FieldByName("KEL_CRE").IsNull() ? 0.0 : tmp->FieldByName("KEL_CRE").AsFloat());
      l.Libelle = tmp->FieldByName("KEL_LIB").AsString();
      l.Date = tmp->FieldByName("KEL_DATE").IsNull() ? 0 : tmp->FieldByName("KEL_DATE").AsDateTime();
      l.Note = tmp->FieldByName("KEL_NOTE").AsString();
      l.Document = tmp->FieldByName("KEL_LI_GED").AsString();
      lignes.push_back(std::move(l));
    }
  }
  if (lignes.empty()) return;
  const bool tva = VentilationTVASouhaitee(lignes);

  TEnregKelBanqueLigne e;
  e.Lot = Lot;
  e.KelCode = KelCode;
  // The lines added by an earlier split of the same statement and lot in this run are not in the dossier
  // yet: the numbering goes on after them.
  int32_t& dernier = FDerniersOrdres[{KelCode, Lot}];
  // With 12 as the highest order in the dossier and 14 left by an earlier split of this run, 14 is
  // kept and the next inserted line gets 15. Writing through the reference keeps the value for the
  // following lines.
  dernier = std::max(dernier, EntierRequeteBanque("DB_D_COMPTA", Format("SELECT MAX(KEL_LI_ORDRE) AS MAX_ORDRE FROM KEL_BANQUE_LIGNE "
                                                                        "WHERE (KEL_CODE = %d) and (KEL_LI_LOT = %d)", KelCode, Lot)));
  e.Ordre = dernier;
  RemplirEnregBanque(e, lignes[0]);

  if (lignes.size() == 1) {
    // Neither account nor note was entered: the bank line stays as it is.
    if (EstBlancBanque(e.Compte) && EstBlancBanque(e.Note)) return;
    if (tva)
      VentilerTVA(e, false, CodeLigne);
    else
      ModifierLigne(e, CodeLigne);
  } else {
    for (const TLigneTmpBanque& l : lignes) {
      RemplirEnregBanque(e, l);
      if (EstBlancBanque(e.Note) && !e.Compte.empty()) e.Note = "Ligne ventilée";
      if (l.Ventile) {
        // The line is written again under a new code before the old one goes: a failed insert loses nothing.
        TEnregKelBanqueLigne ligne = e;
        // Changes go to the copy, so the numbering in e is not disturbed. The original amounts are
        // kept while the modified ones become zero, since the splits now carry them;
        // MettreAJourAvancement counts such a line as done.
        ligne.Ordre = 0;
        ligne.Nature = 'M';
        ligne.DebitM = ligne.CreditM = Currency();
        InsererLigne(ligne);
        FListeRequetes.push_back(Format("DELETE FROM KEL_BANQUE_LIGNE WHERE KEL_LI_CODE = %d", CodeLigne));
      } else {
        // Raised before use, as Ordre holds the last number taken. VentilerTVA raises it once more
        // when it adds a VAT line.
        ++e.Ordre;
        e.Nature = 'A';
        if (tva)
          VentilerTVA(e, true, CodeLigne);
        else
          InsererLigne(e);
      }
    }
  }
  // Ordre may have moved on in VentilerTVA, so the highest number is stored again for the next
  // line of this statement and lot.
  dernier = std::max(dernier, e.Ordre);
}

// Splits a tax-inclusive amount into a net line and a VAT line, or writes the row unsplit when
// that is impossible. E is taken by reference because the VAT line uses up an order number that
// the caller must see.
void TRecuperationCptKELBanque::VentilerTVA(TEnregKelBanqueLigne& E, bool Insertion, int32_t CodeLigne) {
  std::string codeTVA;
  {
    auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CODE FROM COMPTE WHERE CPT_CODE = " + LitteralBanque(E.Compte));
    q->First();
    if (!q->Eof()) codeTVA = Trim(q->FieldByName("TVA_CODE").AsString());
  }
  const Currency zero;
  bool ventile = false;
  // The code "NON_AFFECTE" leads to an unsplit line without a report entry; an empty code, also
  // that of an account not found, is reported further down.
  if (E.Compte.size() > 1 && !codeTVA.empty() && codeTVA != "NON_AFFECTE") {
    std::string deductible, collecte;
    Currency taux;
    LireComptesTVA(codeTVA, deductible, collecte, E.DateM, taux);
    // By default a debit takes the deductible account and a credit the collected one. Classes 7, 6
    // and 2 use one account for both sides, so a credit on a 6 account, such as a supplier refund,
    // still goes to deductible VAT.
    std::string compteDebit = deductible, compteCredit = collecte;
    if (E.Compte[0] == '7') compteDebit = compteCredit = collecte;
    else if (E.Compte[0] == '6' || E.Compte[0] == '2') compteDebit = compteCredit = deductible;
    // An account given as "ONI" prevents the split but is not empty, so the line is then written
    // whole without a message.
    const auto utilisable = [](const std::string& c) { return !c.empty() && c != "ONI"; };
    const std::string messageCompte =
        Format("Le compte de TVA pour le code \"%s\" n'est pas renseigné. Impossible de ventiler automatiquement la ligne \"%s\" "
               "(solde: %s) avec le compte \"%s\".",
               codeTVA, E.Libelle, MontantRapportBanque(E.Debit - E.Credit), E.Compte);
    if ((E.Debit != zero && utilisable(compteDebit)) || (E.Credit != zero && utilisable(compteCredit))) {
      const bool auCredit = E.Debit == zero;
      const Currency ttc = auCredit ? E.Credit : E.Debit;
      const Currency ht = KELFormater::ArrondiMonnetaire(ttc.EnDouble() / (1 + taux.EnDouble() / 100));
      // Taken by difference, not computed from the rate, so that both parts add up to the total:
      // 100.00 at 20 % gives 83.33 net and 16.67 VAT.
      const Currency montantTVA = ttc - ht;
      const std::string compteTVA = auCredit ? compteCredit : compteDebit;
      // Can be empty when the line has both a debit and a credit: the condition above may have
      // passed on the credit account while the debit side is the one used.
      if (!compteTVA.empty()) {
        E.DebitM = auCredit ? zero : ht;
        E.CreditM = auCredit ? ht : zero;
        if (Insertion) {
          E.Nature = 'A';
          // The bank's original amounts belong to the original line; an inserted part carries
          // modified amounts only.
          E.Debit = E.Credit = zero;
          InsererLigne(E);
        } else {
          // This nature is what TraiterReleve tests to avoid splitting the line a second time.
          E.Nature = 'M';
          ModifierLigne(E, CodeLigne);
        }
        TEnregKelBanqueLigne ligneTVA = E;
        // The copy keeps the label, date, note and document of the net line and takes the next
        // number: a net line inserted as 15 is followed by its VAT line as 16.
        ligneTVA.Ordre = ++E.Ordre;
        ligneTVA.Nature = 'A';
        ligneTVA.Debit = ligneTVA.Credit = zero;
        ligneTVA.DebitM = auCredit ? zero : montantTVA;
        ligneTVA.CreditM = auCredit ? montantTVA : zero;
        ligneTVA.Compte = compteTVA;
        InsererLigne(ligneTVA);
        ventile = true;
      } else {
        Signaler(messageCompte);
      }
    } else if ((E.Debit != zero && compteDebit.empty()) || (E.Credit != zero && compteCredit.empty())) {
      Signaler(messageCompte);
    }
  } else if (codeTVA.empty()) {
    Signaler(Format("Le compte \"%s\" pour la ligne \"%s\" avec un solde de %s n'a pas de code de TVA associé.", E.Compte, E.Libelle,
                    MontantRapportBanque(E.Debit - E.Credit)));
  }
  // From here on the row is written with its full amounts, which the branches that did not split
  // left untouched.
  if (ventile) return;
  if (Insertion) {
    E.Nature = 'A';
    InsererLigne(E);
  } else {
    E.Nature = 'O';
    ModifierLigne(E, CodeLigne);
  }
}

// Queues the insertion of one line. The piece, label, date and nature are each written to both the
// original and the modified column.
void TRecuperationCptKELBanque::InsererLigne(const TEnregKelBanqueLigne& E) {
  int a = 1899, m = 12, j = 30;
  DecodeDate(E.DateM, a, m, j);
  // The date is built from its numbers, so it does not depend on a regional format. An empty date
  // is day 0 of TDateTime, 30/12/1899, and is written as such.
  const std::string date = Format("DATESERIAL(%d, %d, %d)", a, m, j);
  const std::string nature = LitteralBanque(std::string(1, E.Nature));
  const std::string piece = LitteralBanque(E.Piece), libelle = LitteralBanque(E.Libelle);
  FListeRequetes.push_back(
      Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_LOT, KEL_LI_ORDRE, KEL_CODE, KEL_LI_CPT, KEL_LI_PIE, KEL_LI_PIEM, KEL_LI_LIB, "
             "KEL_LI_LIBM, KEL_LI_DEBM, KEL_LI_DEB, KEL_LI_CREM, KEL_LI_CRE, KEL_LI_NAT, KEL_LI_NATM, KEL_LI_NOTE, KEL_LI_DAT, "
             "KEL_LI_DATM, KEL_LI_GED) Values (%d, %d, %d, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)",
             E.Lot, E.Ordre, E.KelCode, LitteralBanque(E.Compte), piece, piece, libelle, libelle, KELValSQL::Monnaie(E.DebitM),
             KELValSQL::Monnaie(E.Debit), KELValSQL::Monnaie(E.CreditM), KELValSQL::Monnaie(E.Credit), nature, nature,
             LitteralBanque(E.Note), date, date, LitteralBanque(E.Document)));
}

// E is a copy, so the default note does not reach the caller. The original columns KEL_LI_DEB and
// KEL_LI_CRE are not updated, which keeps the bank's own amounts.
void TRecuperationCptKELBanque::ModifierLigne(TEnregKelBanqueLigne E, int32_t CodeLigne) {
  if (EstBlancBanque(E.Compte) && EstBlancBanque(E.Note)) return;
  if (EstBlancBanque(E.Note)) E.Note = "Ligne ventilée";
  FListeRequetes.push_back(Format("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_CPT = %s, KEL_LI_NOTE = %s, KEL_LI_DEBM = %s, KEL_LI_CREM = %s, "
                                  "KEL_LI_NATM = %s, KEL_LI_GED = %s WHERE KEL_LI_CODE = %d",
                                  LitteralBanque(E.Compte), LitteralBanque(E.Note), KELValSQL::Monnaie(E.DebitM),
                                  KELValSQL::Monnaie(E.CreditM), LitteralBanque(std::string(1, E.Nature)), LitteralBanque(E.Document),
                                  CodeLigne));
}

// Recomputes the percentage of allocated lines of a statement. When it has a replica code, the
// lines are counted under that code and the result is written to both records.
void TRecuperationCptKELBanque::MettreAJourAvancement(int32_t KelCode) {
  const int32_t replica = EntierRequeteBanque("DB_C_COMPTA", Format("SELECT KEL_CODE_REPLICA FROM KEL_BANQUE WHERE KEL_CODE = %d", KelCode));
  const int32_t compte = replica > 0 ? replica : KelCode;
  // A line counts as done with an account, with an empty account and nature "I", or with both
  // modified amounts at zero, as for a split original line.
  const int32_t ventilees = EntierRequeteBanque(
      "DB_D_COMPTA", Format("SELECT COUNT(*) AS VENTIL FROM KEL_BANQUE_LIGNE WHERE ((KEL_LI_CPT <> \"\") OR ((KEL_LI_CPT = \"\") AND "
                            "(KEL_LI_NATM = \"I\")) OR ((KEL_LI_DEBM = 0) AND (KEL_LI_CREM = 0))) AND (KEL_CODE = %d)",
                            compte));
  const int32_t total = EntierRequeteBanque("DB_D_COMPTA", Format("SELECT COUNT(*) AS LI_TOT FROM KEL_BANQUE_LIGNE  WHERE (KEL_CODE = %d)", compte));
  // Truncated, so 100 means that every line is done: 7 of 9 gives 77. The product is made in 64
  // bits to avoid overflow, and a statement without lines gets -1.
  const int32_t avancement = total == 0 ? -1 : static_cast<int32_t>(static_cast<int64_t>(ventilees) * 100 / total);
  KELBdd::ExecuterSQL("DB_C_COMPTA", Format("UPDATE KEL_BANQUE SET KEL_AVANC = %d WHERE (KEL_CODE = %d) ", avancement, KelCode));
  if (replica > 0)
    ExecuterSQLCommunsEtOrigine("DB_C_COMPTA", Format("UPDATE KEL_BANQUE SET KEL_AVANC = %d WHERE (KEL_CODE = %d) ", avancement, replica),
                                false);
}

// Makes the processing available to the web integration. Each call builds a new object, so the
// lists, order numbers and report start empty, and it lives until the report has been shown.
void InstallerRecuperationCptKELBanque() {
  TServicesIntegrationWeb services;
  services.RecupererAffectationsBanque = [] {
    TRecuperationCptKELBanque recuperation;
    recuperation.Executer();
    if (!recuperation.FormErreurKelBanque().EstVide()) AfficherListeErreurs("Contrôles", recuperation.FormErreurKelBanque());
  };
  DefinirServicesIntegrationWeb(std::move(services));
}

}  // namespace kel
