/*
 * Stores deposit slips and their lines through SQL text, and gathers what is needed to print them.
 * A posted entry goes through a temporary slip of type "1", which exists just long enough for the
 * print callback to read it by its code. Slips keyed by hand are created first, then their lines
 * are added or rewritten under the returned code. The print reading starts from the slip, whose
 * journal leads to the bank account and the bank references. Both the keyed lines and the print
 * share one line reader, so they see the same order.
 */
#include "entries/forms/BordereauRemise.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/TransfertBordereau.h"
#include "entries/forms/UtilsSaisie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCles.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// Quotes a value as a text literal for the SQL built here by concatenation; text values must pass
// through it before being joined to a statement.
std::string LitRemise(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// Trimming comes before the cut, so leading blanks do not use up any of the 20 characters.
std::string CoupeRemise(const std::string& Valeur) { return utf8::Debut(Trim(Valeur), 20); }
// Turns a null column into an empty string, so callers do not tell the two apart.
std::string ChampRemise(TKELQuery& q, const char* Nom) { return q.FieldByName(Nom).IsNull() ? std::string() : q.FieldByName(Nom).AsString(); }

// The lines go first: if the second delete fails, the slip row remains and the check for an
// existing temporary slip in Generer still finds it.
void SupprimerBordereau(int32_t BorCode) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM LIGNE_BORDEREAU WHERE BOR_CODE = " + std::to_string(BorCode));
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM BORDEREAU WHERE BOR_CODE = " + std::to_string(BorCode));
}

}  // namespace

std::string LibelleTypeBordereau(const std::string& Type) {
  if (Type == "C") return "Chèque";
  if (Type == "E") return "Espèce";
  if (Type == "T") return "Traite";
  return std::string();
}

// The last "-" counts because the label may hold others: "Remise - Client - Banque A" gives
// "Banque A". A label ending with "-" gives an empty text.
std::string BanqueLibelleRemise(const std::string& Libelle) {
  const size_t p = Libelle.rfind('-');
  return p == std::string::npos ? std::string() : CoupeRemise(Libelle.substr(p + 1));
}

// The last group may be shorter, as substr stops at the end: "FR7612345" becomes "FR76 1234 5".
// Blanks already in the text count as characters, so the input is expected without them.
std::string IBANParQuatre(const std::string& IBAN) {
  std::string r;
  for (size_t i = 0; i < IBAN.size(); i += 4) r += (r.empty() ? "" : " ") + IBAN.substr(i, 4);
  return r;
}

// Both bounds are included, from the first day of the current exercise to the end of the next.
bool DateDansExerciceOuSuivant(TDateTime Jour) {
  return DebutExercice() <= Jour && Jour <= FinExerciceNPlus(1);
}

TGenerationRemiseCheque::TIssue TGenerationRemiseCheque::Generer(int32_t EcrCode, TDateTime Aujourdhui) {
  // Emptied before any check, so a run that stops early does not leave the lines of the previous
  // one in Lignes().
  FLignes.clear();
  auto e = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT ECRITURE.JNL_CODE, JNL_NATURE, JNL_CF0 FROM ECRITURE INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = "
                                "JOURNAL.JNL_CODE WHERE ECR_CODE = " + std::to_string(EcrCode));
  e->First();
  // Nature 3 is the treasury journal. The inner join also gives no row when the entry's journal is
  // absent, which ends here in the same silent way as an unknown entry.
  if (e->Eof() || e->FieldByName("JNL_NATURE").AsInteger() != 3) return TIssue::Aucune;
  const std::string journal = ChampRemise(*e, "JNL_CODE"), banque = Trim(ChampRemise(*e, "JNL_CF0"));
  if (!DateDansExerciceOuSuivant(Aujourdhui)) {
    KelMessageDlg::Afficher("La date d'aujourd'hui n'est pas dans l'exercice en cours (ou N+1) !", mtWarning, mbOKSeul);
    return TIssue::HorsExercice;
  }
  FErreurs.Liste().Vider();
  // A slip left by an older run that could not remove it: the user decides what becomes of it.
  if (KELBdd::ExisteClause("DB_D_COMPTA", "BORDEREAU",
                           "WHERE BOR_TYPE = " + LitRemise("1") + " AND BOR_MON = " + LitRemise("E") + " AND JNL_CODE = " + LitRemise(journal))) {
    // The search is limited to this journal, so a slip left on one journal does not block the
    // others. Nothing has been inserted yet, so there is nothing to clean up on this return.
    KelMessageDlg::Afficher("Bordereau temporaire déjà existant, veuillez le supprimer manuellement !", mtError, mbOKSeul);
    return TIssue::TemporaireExistant;
  }
  // Type "1" and currency "E" are the very values searched for just above; changing them here
  // alone would stop a leftover slip from being found. The returned code ties the lines to the
  // slip and is what the print callback receives.
  const int32_t bor = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA",
      "INSERT INTO BORDEREAU (BOR_MON, BOR_TYPE, JNL_CODE, BOR_DATE, BOR_SELECT) VALUES (" + LitRemise("E") + ", " + LitRemise("1") + ", " +
          LitRemise(journal) + ", " + KELValSQLJet::Instance().LaDate(Aujourdhui) + ", FALSE)",
      true);
  // The temporary slip and its lines never outlive the run: removed at its end, where a failure to remove them
  // is reported, or while an error goes on up.
  struct TNettoyage {
    // Held by value, while the error list is a reference to the member of the generator, which
    // outlives this local guard.
    int32_t Bor;
    TFormIntErreurs& Erreurs;
    // Set once the normal removal has begun; it tells the destructor that it has nothing left to
    // do.
    bool Fait = false;
    void Terminer() {
      // Set before the delete, not after: if the delete throws, the exception reaches the caller
      // and the destructor does not try a second time during unwinding.
      Fait = true;
      Erreurs.Liste().Vider();
      SupprimerBordereau(Bor);
    }
    // Covers exits that did not call Terminer, such as a failed line insert or an exception from
    // the print. The catch is required, since an exception leaving a destructor ends the program.
    ~TNettoyage() {
      if (Fait) return;
      Erreurs.Liste().Vider();
      try {
        SupprimerBordereau(Bor);
      } catch (...) {
        // The error in flight is the one to report; the slip left then blocks the journal until deleted.
      }
    }
  } nettoyage{bor, FErreurs};

  // The left join keeps a line whose account is not in the chart; its heading is then null and the
  // drawer is stored empty.
  auto l = KELBdd::CreerRequete("DB_D_COMPTA",
                                "SELECT LIGNE_ECRITURE.CPT_CODE, CPT_LIB, LE_LIB, LE_PIECE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE LEFT JOIN "
                                "COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE WHERE ECR_CODE = " +
                                    std::to_string(EcrCode) + " ORDER BY LE_CODE");
  for (l->First(); !l->Eof(); l->Next()) {
    const std::string compte = ChampRemise(*l, "CPT_CODE");
    // The treasury side of the entry is the deposit itself, not a cheque received, so it is left
    // out of the slip.
    if (Trim(compte) == banque) continue;
    const Currency credit = l->FieldByName("LE_CRE_ORG").AsCurrency(), debit = l->FieldByName("LE_DEB_ORG").AsCurrency();
    // Zero and negative credits are skipped, so a line with only a debit never reaches the warning
    // below.
    if (!(credit > Currency())) continue;
    // Initialised by position: account, drawer from the account heading, paying bank from the line
    // label, piece, amount, and no settled invoices.
    TLigneBordereauRemise b{compte, CoupeRemise(ChampRemise(*l, "CPT_LIB")), BanqueLibelleRemise(ChampRemise(*l, "LE_LIB")),
                            ChampRemise(*l, "LE_PIECE"), credit, std::string()};
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO LIGNE_BORDEREAU (BOR_CODE, CPT_CODE, LB_TIREUR, LB_PAYEUR, LB_PIECE, LB_MONTANT) VALUES (" +
                                           std::to_string(bor) + ", " + LitRemise(b.Compte) + ", " + LitRemise(b.Tireur) + ", " +
                                           LitRemise(b.Payeur) + ", " + LitRemise(b.Piece) + ", " + KELValSQL::Monnaie(b.Montant) + ")");
    // The line is still kept for its full credit; the debit is only reported and not deducted. A
    // credit of 100 with a debit of 30 is deposited as 100.
    if (debit != Currency())
      FErreurs.Liste().Ajouter("Il y a un débit dans la ligne d'écriture correspondante à la pièce \"" + b.Piece + "\"");
    // Moved last, because the insert and the message above still read its fields.
    FLignes.push_back(std::move(b));
  }
  if (!FErreurs.Liste().EstVide()) {
    // The list is for information: the run goes on to the print once the window is closed.
    FErreurs.BoutonContinuer = false;
    FErreurs.AfficherModal();
  }
  if (FLignes.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer.", mtInformation, mbOKSeul);
    // Called explicitly rather than left to the destructor, so that a failed removal is raised to
    // the caller instead of being swallowed.
    nettoyage.Terminer();
    return TIssue::AucuneLigne;
  }
  // The callback is optional. It must finish with the stored slip before returning, since the rows
  // are deleted on the next line.
  if (Imprimer) Imprimer(bor);
  nettoyage.Terminer();
  return TIssue::Imprime;
}

std::string TEditionBordereauRemise::Titre() const {
  if (Type == "E") return "Bordereau de remise d'Espèces";
  if (Type == "T") return "Bordereau de remise de Traites";
  return "Bordereau de remise de Chèques";
}

std::string TEditionBordereauRemise::Unite() const {
  if (Type == "E") return "Espèce(s)";
  if (Type == "T") return "Traite(s)";
  return "Chèque(s)";
}

// Summed from the lines in memory, so it follows whatever Lignes holds at the time of the call;
// zero without lines.
Currency TEditionBordereauRemise::Total() const {
  Currency t;
  for (const auto& l : Lignes) t += l.Montant;
  return t;
}

std::string TEditionBordereauRemise::LigneMontant() const {
  // "F" alone gives francs; any other currency letter, or none, is printed as euros.
  return "Montant du bordereau ***" + KELFormater::Nombre(Total(), ktcMonnetaire) + " " + (Monnaie == "F" ? "Francs" : "Euros") +
         " en ***" + std::to_string(Lignes.size()) + " " + Unite();
}

TEditionBordereauRemise LireEditionBordereauRemise(int32_t BorCode) {
  TEditionBordereauRemise r;
  r.BorCode = BorCode;
  auto b = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM BORDEREAU WHERE BOR_CODE = " + std::to_string(BorCode));
  b->First();
  if (b->Eof()) throw Exception("Bordereau non trouvé !");
  r.Type = ChampRemise(*b, "BOR_TYPE");
  r.Monnaie = ChampRemise(*b, "BOR_MON");
  r.Piece = ChampRemise(*b, "BOR_PIECE");
  r.Journal = ChampRemise(*b, "JNL_CODE");
  r.Date = b->FieldByName("BOR_DATE").IsNull() ? 0 : b->FieldByName("BOR_DATE").AsDateTime();
  auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_LIB, JNL_CF0 FROM JOURNAL WHERE JNL_CODE = " + LitRemise(r.Journal));
  j->First();
  // The journal is required, unlike the bank account and bank references below, which may be
  // absent and leave their fields empty.
  if (j->Eof()) throw Exception(Format("Code journal non trouvé : (%s)", r.Journal));
  r.LibelleJournal = ChampRemise(*j, "JNL_LIB");
  const std::string cf0 = Trim(ChampRemise(*j, "JNL_CF0"));
  auto c = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_CODE = " + LitRemise(cf0));
  c->First();
  // An empty JNL_CF0 is refused even if the query found a row, so an account is shown only when
  // the journal really names one.
  if (!cf0.empty() && !c->Eof()) {
    r.CompteBanque = cf0;
    r.LibelleCompteBanque = ChampRemise(*c, "CPT_LIB");
  }
  // Bank references live in the common database, hence the firm and dossier codes in the key: the
  // same journal code can exist in several dossiers.
  auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT * FROM BANQUE WHERE CAB_CODE = " + LitRemise(CodeCabinetEnCours()) +
                                                   " AND DOS_CODE = " + LitRemise(CodeDossierEnCours()) + " AND JNL_CODE = " + LitRemise(r.Journal));
  q->First();
  if (q->Eof()) {
    KelMessageDlg::Afficher("Pour avoir les références bancaires,\r\nveuillez renseigner un journal pour la banque \r\n(Fichier/Dossier/Banque) !",
                            mtWarning, mbOKSeul);
  } else {
    r.BanqueTrouvee = true;
    r.Domiciliation = ChampRemise(*q, "BQE_DOM");
    r.Etablissement = ChampRemise(*q, "BQE_ETAB");
    r.Guichet = ChampRemise(*q, "BQE_GUICHET");
    r.NumeroCompte = ChampRemise(*q, "BQE_CPT");
    r.IBAN = Trim(ChampRemise(*q, "BQE_IBAN"));
    r.Swift = Trim(ChampRemise(*q, "BQE_SWIFT"));
    // The key is computed from the three parts just read, not taken from a column, so it must come
    // after them.
    r.CleRIB = CalculerCleRIB(r.Etablissement, r.Guichet, r.NumeroCompte);
  }
  // The line codes are not needed for printing; each line is moved out of the temporary list.
  for (auto& [code, ligne] : LignesBordereau(BorCode)) r.Lignes.push_back(std::move(ligne));
  return r;
}

int32_t CreerBordereau(const std::string& Type, const std::string& Journal, TDateTime Date) {
  // Checked before any query. The temporary type "1" is refused as well, so a slip keyed by hand
  // cannot be mistaken for one made by Generer.
  if (Type != "C" && Type != "E" && Type != "T") throw Exception("Type de bordereau incorrect !");
  auto j = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_NATURE FROM JOURNAL WHERE JNL_CODE = " + LitRemise(Trim(Journal)));
  j->First();
  // The blank code is tested before the row is read, and the row must exist before its nature is
  // looked at.
  if (Trim(Journal).empty() || j->Eof()) throw Exception("Le journal est inexistant !");
  if (j->FieldByName("JNL_NATURE").AsInteger() != 3) throw Exception("Le journal doit-être un journal de trésorerie !");
  return KELBdd::ExecuterSQLInsert("DB_D_COMPTA",
                                   "INSERT INTO BORDEREAU (BOR_TYPE, BOR_MON, JNL_CODE, BOR_DATE, BOR_SELECT) VALUES (" + LitRemise(Type) + ", " +
                                       LitRemise(std::string(1, MonnaieDossier())) + ", " + LitRemise(Trim(Journal)) + ", " +
                                       KELValSQLJet::Instance().LaDate(Date) + ", FALSE)",
                                   true);
}

// Both columns are rewritten together, so the caller must pass the current value of the one it
// does not mean to change.
void EnregistrerEnteteBordereau(int32_t BorCode, TDateTime Date, const std::string& Piece) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE BORDEREAU SET BOR_DATE = " + KELValSQLJet::Instance().LaDate(Date) +
                                         ", BOR_PIECE = " + LitRemise(utf8::Debut(Trim(Piece), 16)) + " WHERE BOR_CODE = " + std::to_string(BorCode));
}

// All checks come before the write, so a refused line leaves the stored slip as it was.
int32_t EnregistrerLigneBordereau(int32_t BorCode, int32_t LbCode, const TLigneBordereauRemise& Ligne) {
  const std::string compte = Trim(Ligne.Compte);
  if (compte.empty() || !KELBdd::ExisteClause("DB_D_COMPTA", "COMPTE", "WHERE CPT_CODE = " + LitRemise(compte)))
    throw Exception(Format("Le compte %s est inexistant !", compte));
  // Written as "not greater than zero", which refuses zero and negative amounts alike.
  if (!(Ligne.Montant > Currency())) throw Exception("Le montant doit être supérieur à 0 !");
  const std::string tireur = LitRemise(utf8::Debut(Trim(Ligne.Tireur), 50)), payeur = LitRemise(utf8::Debut(Trim(Ligne.Payeur), 50)),
                    piece = LitRemise(utf8::Debut(Trim(Ligne.Piece), 16)), montant = KELValSQL::Monnaie(Ligne.Montant);
  // The invoices settled, checked as the transfer reads them.
  CodesFacturesBordereau(Ligne.Factures);
  // No invoices is stored as NULL rather than as an empty text; the reader turns it back into an
  // empty string.
  const std::string factures = Trim(Ligne.Factures).empty() ? std::string("NULL") : LitRemise(Trim(Ligne.Factures));
  if (LbCode == 0)
    return KELBdd::ExecuterSQLInsert("DB_D_COMPTA",
                                     "INSERT INTO LIGNE_BORDEREAU (BOR_CODE, CPT_CODE, LB_TIREUR, LB_PAYEUR, LB_PIECE, LB_MONTANT, LB_LE_CODE) VALUES (" +
                                         std::to_string(BorCode) + ", " + LitRemise(compte) + ", " + tireur + ", " + payeur + ", " + piece + ", " +
                                         montant + ", " + factures + ")",
                                     true);
  // The slip code is in the condition too, so a line code belonging to another slip changes
  // nothing there.
  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE LIGNE_BORDEREAU SET CPT_CODE = " + LitRemise(compte) + ", LB_TIREUR = " + tireur + ", LB_PAYEUR = " +
                                         payeur + ", LB_PIECE = " + piece + ", LB_MONTANT = " + montant + ", LB_LE_CODE = " + factures +
                                         " WHERE LB_CODE = " + std::to_string(LbCode) + " AND BOR_CODE = " + std::to_string(BorCode));
  return LbCode;
}

// Both codes must match, which keeps a wrong line code from removing a line of another slip.
void SupprimerLigneBordereau(int32_t BorCode, int32_t LbCode) {
  KELBdd::ExecuterSQL("DB_D_COMPTA",
                      "DELETE FROM LIGNE_BORDEREAU WHERE LB_CODE = " + std::to_string(LbCode) + " AND BOR_CODE = " + std::to_string(BorCode));
}

// Values are placed by position, so their order must follow the fields of TLigneBordereauRemise. A
// slip without lines, or an unknown code, gives an empty list.
std::vector<std::pair<int32_t, TLigneBordereauRemise>> LignesBordereau(int32_t BorCode) {
  std::vector<std::pair<int32_t, TLigneBordereauRemise>> r;
  auto l = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT * FROM LIGNE_BORDEREAU WHERE BOR_CODE = " + std::to_string(BorCode) + " ORDER BY LB_CODE");
  for (l->First(); !l->Eof(); l->Next())
    r.push_back({l->FieldByName("LB_CODE").AsInteger(),
                 {ChampRemise(*l, "CPT_CODE"), ChampRemise(*l, "LB_TIREUR"), ChampRemise(*l, "LB_PAYEUR"), ChampRemise(*l, "LB_PIECE"),
                  l->FieldByName("LB_MONTANT").AsCurrency(), ChampRemise(*l, "LB_LE_CODE")}});
  return r;
}

Currency TCompteBordereau::MontantSolde() const {
  // The two exercises are added before the sign is dropped: 300 for N and -500 for N+1 give 200,
  // not 800.
  const Currency s = SoldeN + SoldeNP1;
  return s < Currency() ? Currency() - s : s;
}

bool LireCompteBordereau(const std::string& Compte, TCompteBordereau& Infos) {
  // Reset first, so each early return hands back empty values instead of those of the account
  // shown before.
  Infos = TCompteBordereau();
  const std::string code = Trim(Compte);
  if (code.empty()) return false;
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = " + LitRemise(code));
  q->First();
  if (q->Eof()) return false;
  Infos.Libelle = ChampRemise(*q, "CPT_LIB");
  UtilsSaisie::SoldeBalance(code, Infos.SoldeN, Infos.SoldeNP1);
  return true;
}

bool ChoisirFacturesLigneBordereau(const std::string& Compte, Currency Montant, TDateTime Date, std::string& Factures) {
  const std::string code = Trim(Compte);
  // The cheap tests run first and the account lookup last, so the database is not queried when the
  // window cannot open anyway.
  if (code.empty() || !(Montant > Currency()) || !FenetresSaisie().Disponible(IFenetresSaisie::fsTVAEncaissement) ||
      !KELBdd::ExisteClause("DB_D_COMPTA", "COMPTE", "WHERE CPT_CODE = " + LitRemise(code)))
    return false;
  // The payment is a credit on the account: a settlement's balance is negative.
  TLigneReglementTVAEncais ligne;
  ligne.Monnaie = MonnaieDossier();
  ligne.CptCode = code;
  // A receipt of 250 is therefore passed as -250.
  ligne.Solde = Currency() - Montant;
  ligne.DateEcr = Date;
  // A slip deposits what the firm's client received.
  TReglementTVAEncais r;
  if (!FenetresSaisie().SelectionnerFacturesReglement(nullptr, -1, ligne, TTypeTVAEncaissDecaiss::tedEncaissement, r)) return false;
  std::string liste;
  // Codes 12 and 15 give "12;15", the form EnregistrerLigneBordereau stores. Accepting with
  // nothing ticked gives an empty text, which clears the earlier choice.
  for (int32_t f : r.Factures) liste += (liste.empty() ? "" : ";") + std::to_string(f);
  Factures = liste;
  return true;
}

}  // namespace kel
