// The piece-number control and its print (see ControleNumerotation.h).
#include "accounting/ledgers/ControleNumerotation.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "accounting/ledgers/BandesEdition.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Looks for anomalies in the piece numbers of accounting entries, keeps them in temporary tables
// and prints them by journal. Executer fills two work tables: one with the lines of entries or
// slips whose pieces conflict, the other with breaks in the numbering of natures 1 and 2.
// AfficherFeuille then merges both into TMP_ERREURS, which the report queries when printing
// starts. The order is therefore Executer, AfficherFeuille, then the print of QuickRep. Values
// enter the SQL text as literals made by the small helpers at the top.
std::string LitPce(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// A column absent from the query and a null value both read as an empty string, so callers need no
// null test.
std::string TextePce(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
// Absent or null reads as 0, which the print relies on for the columns that sequence rows leave
// unset.
double NombrePce(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
}
// Goes through a double, which holds every 32-bit integer exactly, so codes come back unchanged.
int EntierPce(TKELQuery& Q, const char* Nom) { return static_cast<int>(NombrePce(Q, Nom)); }
// Builds the date from the entry's year and month and the line's day. An impossible date, such as
// day 31 in month 4 or a null day read as 0, gives the bare SQL word NULL; the result is inserted
// as it is, without LitPce.
std::string DatePce(TKELQuery& Q) {
  TDateTime d = 0;
  if (!TryEncodeDate(EntierPce(Q, "ECR_ANNEE"), EntierPce(Q, "ECR_MOIS"), EntierPce(Q, "LE_JOUR"), d)) return "NULL";
  return KELValSQLJet::Instance().LaDate(d);
}
std::string MontantPce(double v) { return KELValSQL::Monnaie(Currency::DepuisDouble(v)); }
// The wait window is optional: a null pointer means no progress text.
void DirePce(TAttente* Attente, const char* Texte) {
  if (Attente) Attente->SetTexte(Texte);
}

// Gives the next character under one of four numbering schemes. After '9' comes '0' when
// Numerique, else 'A'; after 'Z' comes '0' when Lettres, else 'A'. Any character other than 0-9
// and A-Z becomes '0'; SuccesseurPiece has put the text in upper case beforehand.
char CaractereSuivant(char c, bool Numerique, bool Lettres) {
  if (c >= '0' && c <= '8') return static_cast<char>(c + 1);
  if (c == '9') return Numerique ? '0' : 'A';
  if (c >= 'A' && c <= 'Y') return static_cast<char>(c + 1);
  if (c == 'Z') return Lettres ? '0' : 'A';
  return '0';
}

// Shared by the slip, sequence and entry queries. It ends after the joins with a space, so that
// the caller can append its WHERE directly; its aliases are the names TLignePce::Lire looks up.
const char* const SelectLignesPce =
    "SELECT LIGNE_ECRITURE.LE_CODE AS LE_CODE, LIGNE_ECRITURE.ECR_CODE AS ECR_CODE, JOURNAL.JNL_CODE AS JNL_CODE, JOURNAL.JNL_NATURE AS "
    "JNL_NATURE, JOURNAL.JNL_TYPE AS JNL_TYPE, JOURNAL.JNL_LIB AS JNL_LIB, ECRITURE.ECR_ANNEE AS ECR_ANNEE, ECRITURE.ECR_MOIS AS ECR_MOIS, "
    "LIGNE_ECRITURE.LE_ORDRE AS LE_ORDRE, LIGNE_ECRITURE.LE_JOUR AS LE_JOUR, LIGNE_ECRITURE.LE_PIECE AS LE_PIECE, LIGNE_ECRITURE.CPT_CODE AS "
    "CPT_CODE, LIGNE_ECRITURE.LE_LIB AS LE_LIB, LIGNE_ECRITURE.LE_DEB_ORG AS LE_DEB_ORG, LIGNE_ECRITURE.LE_CRE_ORG AS LE_CRE_ORG FROM JOURNAL "
    "INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE ";

// One entry line as the work table takes it.
struct TLignePce {
  int LeCode = 0, EcrCode = 0, Ordre = 0, Nature = 0;
  std::string Jnl, JnlLib, Date, Piece, Cpt, Lib;
  double Deb = 0, Cre = 0;
  // Codes and piece are trimmed here so that later comparisons ignore surrounding blanks; the
  // line's label is kept as stored. Date is already an SQL literal, not a display text.
  static TLignePce Lire(TKELQuery& q) {
    TLignePce l;
    l.LeCode = EntierPce(q, "LE_CODE"), l.EcrCode = EntierPce(q, "ECR_CODE"), l.Ordre = EntierPce(q, "LE_ORDRE");
    l.Nature = EntierPce(q, "JNL_NATURE");
    l.Jnl = Trim(TextePce(q, "JNL_CODE")), l.JnlLib = Trim(TextePce(q, "JNL_LIB")), l.Date = DatePce(q);
    l.Piece = Trim(TextePce(q, "LE_PIECE")), l.Cpt = Trim(TextePce(q, "CPT_CODE")), l.Lib = TextePce(q, "LE_LIB");
    l.Deb = NombrePce(q, "LE_DEB_ORG"), l.Cre = NombrePce(q, "LE_CRE_ORG");
    return l;
  }
  // For code "VE" and label "Ventes" this gives "VE - Ventes". Journaux cuts at the first '-' to
  // get the code back, so the separator must stay in step with it.
  std::string JournalLibelle() const { return Jnl + " - " + JnlLib; }
};

// Adds one line to the work table. Mind the column names: ANO_JNL_CODE receives the code with its
// label, while the bare code goes to ANO_JNL. Rupture marks the first line of a group.
void AjouterAnomalie(const TLignePce& l, int Type, bool Rupture) {
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                      "INSERT INTO TMP_ANOMALIES_PIECES (ANO_LE_CODE, ANO_JNL_CODE, ANO_JNL, ANO_ECR_CODE, ANO_LE_ORDRE, ANO_DATE, ANO_LE_PIECE, "
                      "ANO_CPT_CODE, ANO_LE_LIB, ANO_LE_DEB_ORG, ANO_LE_CRE_ORG, ANO_ERREUR_TYPE, ANO_RUPTURE) VALUES (" +
                          Format("%d, %s, %s, %d, %d, %s, %s, %s, %s, %s, %s, %d, %s", l.LeCode, LitPce(l.JournalLibelle()), LitPce(l.Jnl),
                                 l.EcrCode, l.Ordre, l.Date, LitPce(l.Piece), LitPce(l.Cpt), LitPce(l.Lib), MontantPce(l.Deb), MontantPce(l.Cre),
                                 Type, KELValSQLJet::Instance().Booleen(Rupture)) +
                          ")");
}

}  // namespace

// Adds one to a piece number from the right, carrying as in an addition. With Numerique, "A99"
// becomes "B00" and "99" becomes "100"; without it, "A99" becomes "A9A". Without Lettres, "AZ"
// becomes "BA"; with it, "B0". An empty piece has no successor and comes back empty.
std::string SuccesseurPiece(const std::string& Piece, bool Numerique, bool Lettres) {
  std::string s = UpperCase(Trim(Piece));
  if (s.empty()) return s;
  for (size_t i = s.size(); i-- > 0;) {
    // The value that means "wrapped, carry on" depends on the old character, so it must be taken
    // before s[i] is replaced. ':' follows '9' in ASCII, hence the test for digits.
    const char retour = s[i] < ':' ? '0' : (Lettres ? '0' : 'A');
    s[i] = CaractereSuivant(s[i], Numerique, Lettres);
    if (s[i] != retour) break;
    // The leftmost position wrapped too, so the number grows by one character: "ZZ" without
    // Lettres gives "1AA".
    if (i == 0) s.insert(s.begin(), '1');
  }
  return s;
}

// Turns the set of natures into an SQL condition: natures 1 and 2 give "JOURNAL.JNL_NATURE IN (1,
// 2)". An empty set throws, since "IN ()" is not valid SQL.
std::string ConditionNaturesControle(TNaturesControle Natures) {
  std::string liste;
  for (int n = 0; n <= 5; ++n)
    if (Natures & NatureControle(n)) liste += (liste.empty() ? "" : ", ") + std::to_string(n);
  if (liste.empty()) throw EGestion("Aucune nature de journal sélectionnée !");
  return "JOURNAL.JNL_NATURE IN (" + liste + ")";
}

// The print's legend asks for the texts of 1, 2 and 3 beside the icons of the same number, so the
// anomaly constants must keep these values. Another type gives an empty text.
const char* TControlePieces::Legende(int Type) {
  switch (Type) {
    case AnoPlusieursPieces: return "L'écriture contient plusieurs pièces";
    case AnoPieceDansPlusieursEcritures: return "La même pièce est dans plusieurs écritures";
    case AnoLignesBordereau: return "Cette pièce revient dans plusieurs lignes de bordereau";
    default: return "";
  }
}

// The memory lists of one run.
struct TControlePieces::TEtat {
  std::map<int, int> Anomalies;  // entry -> kind 1 or 2 (an entry takes one kind at most)
  // Whole lines are kept, unlike the entries above, so CopierBordereaux can write them without
  // querying the accounts again.
  std::vector<TLignePce> Bordereaux;
};

// Drops and recreates both work tables. Executer calls it on the object's first run; later runs
// empty the tables instead.
void TControlePieces::CreerTables() {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, "TMP_ANOMALIES_PIECES");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_ANOMALIES_PIECES (ANO_CODE COUNTER, ANO_LE_CODE INTEGER, ANO_JNL_CODE TEXT(37), ANO_JNL TEXT(4), "
                            "ANO_ECR_CODE INTEGER, ANO_LE_ORDRE INTEGER, ANO_DATE DATE, ANO_LE_PIECE TEXT(16), ANO_CPT_CODE TEXT(13), "
                            "ANO_LE_LIB TEXT(50), ANO_LE_DEB_ORG DOUBLE, ANO_LE_CRE_ORG DOUBLE, ANO_ERREUR_TYPE INTEGER, ANO_RUPTURE BIT)");
  KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX PrimaryKey ON TMP_ANOMALIES_PIECES (ANO_CODE) WITH PRIMARY");
  // Same column order as the sort in Journaux.
  KELBdd::ExecuterSQL(temp, "CREATE INDEX SecondKey ON TMP_ANOMALIES_PIECES (ANO_LE_PIECE, ANO_DATE, ANO_CODE)");
  KELBdd::DetruireTableTemp(temp, "TMP_ANOMALIES_PIECES_SEQUENCAGE");
  // ANO_LE_PIECE_AVANT holds the previous journal code, " - " and the previous piece: 4 + 3 + 16 =
  // 23 characters. Widening ANO_JNL or ANO_LE_PIECE means widening it as well.
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_ANOMALIES_PIECES_SEQUENCAGE (ANO_CODE COUNTER, ANO_LE_CODE INTEGER, ANO_JNL_NATURE INTEGER, "
                            "ANO_JNL_CODE TEXT(37), ANO_JNL TEXT(4), ANO_ECR_CODE INTEGER, ANO_LE_PIECE TEXT(16), ANO_LE_PIECE_AVANT TEXT(23), "
                            "ANO_CPT_CODE TEXT(13), ANO_DATE DATE, ANO_LE_LIB TEXT(50))");
  KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX PrimaryKey ON TMP_ANOMALIES_PIECES_SEQUENCAGE (ANO_CODE) WITH PRIMARY");
  DataModuleBDDCommun().RafraichirDBTemp();
  // Set last, so that an exception during creation makes the next run start the creation again.
  FTablesCreees = true;
}

// Returns true when there are anomalies to print, and false after telling the user there are none.
// Searching comes first and mostly fills memory lists; the lines to print are written afterwards.
bool TControlePieces::Executer(TNaturesControle Natures, TAttente* Attente) {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  if (!FTablesCreees) CreerTables();
  // The tables outlive a run, so the previous results must go before the search, which already
  // inserts sequence breaks.
  KELBdd::ExecuterSQL(temp, "DELETE FROM TMP_ANOMALIES_PIECES");
  KELBdd::ExecuterSQL(temp, "DELETE FROM TMP_ANOMALIES_PIECES_SEQUENCAGE");
  CompteurAnomaliePiece = 0;
  TEtat etat;
  TTransactionEcriture bloc(temp);
  ChargerListeAnomalies(Natures, etat, Attente);
  // Sequence breaks are written straight to their table by the search, so they have to be counted
  // by query; the other two kinds are still in memory.
  std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(temp, "SELECT COUNT(*) AS NB FROM TMP_ANOMALIES_PIECES_SEQUENCAGE");
  if (etat.Bordereaux.empty() && CompteurAnomaliePiece == 0 && (n->IsEmpty() || n->FieldByName("NB").AsInteger() == 0)) {
    bloc.Valider();
    KelMessageDlg::Afficher("Aucune anomalie trouvée.", mtInformation, mbOKSeul);
    return false;
  }
  DirePce(Attente, "Chargement des anomalies - mode pièce");
  std::vector<int> liste;
  for (const auto& [ecr, type] : etat.Anomalies) {
    // Entries are read in batches of at most TailleListe codes to bound the length of the IN list.
    // A full batch is flushed before the next code is added: if the limit were 3, seven entries
    // would load as 3, 3 and 1.
    if (liste.size() >= TailleListe) ChargerPiecesEcritures(liste, etat), liste.clear();
    liste.push_back(ecr);
  }
  // Loads the last, partial batch; the test also avoids an empty IN list.
  if (!liste.empty()) ChargerPiecesEcritures(liste, etat);
  DirePce(Attente, "Chargement des anomalies - mode bordereau");
  CopierBordereaux(etat);
  bloc.Valider();
  return true;
}

// Runs three searches: entries of type "P" journals, lines of type "B" journals, then the
// numbering sequence. The first two follow all the chosen natures; the third covers natures 1 and
// 2, whatever the journal type.
void TControlePieces::ChargerListeAnomalies(TNaturesControle Natures, TEtat& Etat, TAttente* Attente) {
  // Built first, so that an empty choice of natures throws before any search query is opened.
  const std::string natures = ConditionNaturesControle(Natures);
  // Piece-mode entries: each distinct (entry, piece), the first piece of an entry compared between entries.
  {
    DirePce(Attente, "Recherche d'anomalies de pièce");
    // GROUP BY leaves one row for each piece of an entry, and the sort keeps an entry's rows
    // together. A second row with the same entry code therefore means a second piece.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA",
        "SELECT JOURNAL.JNL_NATURE AS JNL_NATURE, ECRITURE.ECR_CODE AS ECR_CODE, LIGNE_ECRITURE.LE_PIECE AS LE_PIECE FROM JOURNAL, ECRITURE, "
        "LIGNE_ECRITURE WHERE LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE AND ECRITURE.JNL_CODE = JOURNAL.JNL_CODE AND (LIGNE_ECRITURE.LE_PIECE "
        "<> \"\") AND (" + natures + ") AND (JOURNAL.JNL_TYPE = \"P\") GROUP BY JOURNAL.JNL_NATURE, ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_PIECE "
        "ORDER BY ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_PIECE");
    // The nature is part of the key, so the same piece number in a sale and in a purchase is no
    // anomaly.
    std::map<std::pair<std::string, int>, int> premieres;  // (piece, nature) -> first entry
    int precedente = 0, rang = 0;
    bool premiere = true;
    if (Attente) Attente->SetPosition(0), Attente->SetValeurMax(q->RecordCount());
    auto noter = [&](int Type, int Ecr) {
      // emplace does not replace an existing kind: the first one found for an entry stays, and the
      // counter counts entries, not findings.
      if (Etat.Anomalies.emplace(Ecr, Type).second) ++CompteurAnomaliePiece;
    };
    for (q->First(); !q->Eof(); q->Next()) {
      if (Attente) Attente->SetPosition(++rang);
      const int ecr = EntierPce(*q, "ECR_CODE");
      const std::string piece = Trim(TextePce(*q, "LE_PIECE"));
      // The SQL filter drops empty pieces, but one made of blanks becomes empty after Trim. It is
      // passed over without becoming the previous row.
      if (piece.empty()) continue;
      if (premiere || ecr != precedente) {
        const auto cle = std::make_pair(piece, EntierPce(*q, "JNL_NATURE"));
        const auto it = premieres.find(cle);
        if (it != premieres.end() && it->second != ecr) {
          // The first holder is noted again at each repeat, without effect after the first time. A
          // piece in entries 5, 8 and 11 notes 5 and 8 on reaching 8, then 11, so the counter ends
          // at 3.
          noter(AnoPieceDansPlusieursEcritures, it->second);
          noter(AnoPieceDansPlusieursEcritures, ecr);
        } else {
          premieres.emplace(cle, ecr);
        }
      } else {
        noter(AnoPlusieursPieces, ecr);
      }
      premiere = false, precedente = ecr;
    }
  }
  // Slip-mode lines: every line of a run of two or more sharing a piece within one nature.
  {
    if (Attente) Attente->SetValeurMax(0);
    DirePce(Attente, "Recherche d'anomalies de bordereau");
    // The sort by piece then nature puts matching lines next to each other, which the loop needs
    // because it compares a line with the one just before it.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", std::string(SelectLignesPce) + "WHERE (" + natures +
                           ") AND (LIGNE_ECRITURE.LE_PIECE <> \"\") AND (JOURNAL.JNL_TYPE = \"B\") ORDER BY LIGNE_ECRITURE.LE_PIECE, "
                           "JOURNAL.JNL_NATURE, ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_ORDRE");
    bool avant = false, serie = false;
    TLignePce precedente;
    for (q->First(); !q->Eof(); q->Next()) {
      TLignePce l = TLignePce::Lire(*q);
      if (l.Piece.empty()) continue;
      if (avant && l.Piece == precedente.Piece && l.Nature == precedente.Nature) {
        // A run is known when its second line arrives, so the first is added at that moment. For
        // lines a, b and c on one piece, b adds a and b, then c adds itself alone.
        if (!serie) Etat.Bordereaux.push_back(precedente);
        Etat.Bordereaux.push_back(l);
        serie = true;
      } else {
        serie = false;
      }
      // l is moved from here, so it must already have been copied to the list.
      precedente = std::move(l), avant = true;
    }
  }
  // Numbering breaks of sales and purchases, followed per nature over all their journals.
  const bool ventes = Natures & NatureControle(2), achats = Natures & NatureControle(1);
  if (!ventes && !achats) return;
  DirePce(Attente, "Recherche d'anomalies de séquence");
  const std::string condition = ventes && achats ? "JOURNAL.JNL_NATURE IN (2, 1)" : Format("JOURNAL.JNL_NATURE IN (%d)", ventes ? 2 : 1);
  // Both natures come in one stream ordered by piece text; lines of the same piece follow one
  // another and compare equal.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", std::string(SelectLignesPce) + "WHERE (LIGNE_ECRITURE.LE_PIECE <> \"\") AND (" + condition +
                         ") ORDER BY LIGNE_ECRITURE.LE_PIECE, LIGNE_ECRITURE.ECR_CODE, LIGNE_ECRITURE.CPT_CODE");
  // The last piece seen, held separately for each nature: slot 0 for nature 2, slot 1 for nature
  // 1. Interleaved sales and purchases thus do not break each other's sequence.
  struct TPrecedent {
    std::string Piece, Jnl;
  } precedents[2];
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  for (q->First(); !q->Eof(); q->Next()) {
    const TLignePce l = TLignePce::Lire(*q);
    TPrecedent& p = precedents[l.Nature == 2 ? 0 : 1];
    // The first piece of a nature has no predecessor to be checked against, and further lines of
    // the same piece are not a step in the sequence.
    if (!Trim(p.Piece).empty() && l.Piece != p.Piece) {
      bool suite = false;
      // The numbering scheme is unknown, so the four combinations of Numerique (o >= 2) and
      // Lettres (odd o) are tried and one match is enough. After "F09", both "F0A" (o = 0) and
      // "F10" (o = 2) are accepted.
      for (int o = 0; o < 4 && !suite; ++o) suite = l.Piece == SuccesseurPiece(p.Piece, o >= 2, o % 2 == 1);
      if (!suite)
        KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_ANOMALIES_PIECES_SEQUENCAGE (ANO_JNL_CODE, ANO_JNL, ANO_DATE, ANO_LE_PIECE, ANO_LE_PIECE_AVANT, "
                                  "ANO_CPT_CODE, ANO_LE_LIB, ANO_ECR_CODE, ANO_LE_CODE, ANO_JNL_NATURE) VALUES (" +
                                      Format("%s, %s, %s, %s, %s, %s, %s, %d, %d, %d", LitPce(l.JournalLibelle()), LitPce(l.Jnl), l.Date,
                                             LitPce(l.Piece), LitPce(p.Jnl + " - " + p.Piece), LitPce(l.Cpt), LitPce(l.Lib), l.EcrCode, l.LeCode,
                                             l.Nature) +
                                      ")");
    }
    // Moves on even after a break, so a gap is reported once: F1, F2, F5, F6 gives a single row,
    // at F5.
    p.Piece = l.Piece, p.Jnl = l.Jnl;
  }
}

// Writes every line of the given entries, including lines without a piece, each with the kind
// noted for its entry. The list must not be empty, as it becomes an IN list. The line of order 0
// carries the group mark.
void TControlePieces::ChargerPiecesEcritures(const std::vector<int>& Ecritures, TEtat& Etat) {
  std::string codes;
  for (int e : Ecritures) codes += (codes.empty() ? "" : ",") + std::to_string(e);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", std::string(SelectLignesPce) + "WHERE LIGNE_ECRITURE.ECR_CODE IN (" + codes + ") ORDER BY LIGNE_ECRITURE.ECR_CODE, "
                                                                                                    "LIGNE_ECRITURE.LE_ORDRE");
  for (q->First(); !q->Eof(); q->Next()) {
    const TLignePce l = TLignePce::Lire(*q);
    const auto it = Etat.Anomalies.find(l.EcrCode);
    if (it != Etat.Anomalies.end()) AjouterAnomalie(l, it->second, l.Ordre == 0);
  }
}

void TControlePieces::CopierBordereaux(TEtat& Etat) {
  // Groups by piece, then entry, leaving the nature out; the stable sort keeps the query's line
  // order inside an entry. Equal pieces must be adjacent for the group mark below.
  std::stable_sort(Etat.Bordereaux.begin(), Etat.Bordereaux.end(),
                   [](const TLignePce& a, const TLignePce& b) { return std::tie(a.Piece, a.EcrCode) < std::tie(b.Piece, b.EcrCode); });
  // Points into the list, which is no longer changed at this stage, so the pointer stays valid
  // from one turn to the next.
  const std::string* avant = nullptr;
  for (const TLignePce& l : Etat.Bordereaux) {
    AjouterAnomalie(l, AnoLignesBordereau, avant == nullptr || *avant != l.Piece);
    avant = &l.Piece;
  }
}

// Lists the journals that have anomalies, without duplicates and in order of first appearance,
// conflicts before sequence breaks. The work tables must exist, so Executer has to run first.
std::vector<std::string> TControlePieces::Journaux() const {
  std::vector<std::string> codes;
  for (const char* sql : {"SELECT ANO_JNL_CODE FROM TMP_ANOMALIES_PIECES ORDER BY ANO_LE_PIECE, ANO_DATE, ANO_CODE",
                          "SELECT ANO_JNL_CODE FROM TMP_ANOMALIES_PIECES_SEQUENCAGE ORDER BY ANO_CODE"}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), sql);
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string t = TextePce(*q, "ANO_JNL_CODE");
      // "VE - Ventes" gives "VE"; a text without '-' is taken whole.
      const std::string code = Trim(t.substr(0, t.find('-')));
      if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
  }
  return codes;
}

struct TEditionControlRedondancePiece::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
  // Whether the page header has already been shown in the current journal group, for conflicts
  // (Passage) and for sequence breaks (Passage2).
  bool Passage = false, Passage2 = false;
};

// Constructor and destructor are defined here because unique_ptr needs the complete TRapport to
// destroy it.
TEditionControlRedondancePiece::TEditionControlRedondancePiece() = default;
TEditionControlRedondancePiece::~TEditionControlRedondancePiece() = default;

// Rebuilds TMP_ERREURS from the two work tables. ANO_ANOMALIE tells the sources apart for the
// print: 1 for piece or slip conflicts, 2 for sequence breaks.
bool TEditionControlRedondancePiece::AfficherFeuille() {
  // Releases the query left by an earlier print, since it reads the table about to be dropped.
  if (FRapport) FRapport->Table.reset(), FRapport->Passage = FRapport->Passage2 = false;
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  DataModuleBDDCommun().RafraichirDBTemp();
  KELBdd::DetruireTableTemp(temp, "TMP_ERREURS");
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_ERREURS (ANO_CODE COUNTER, ANO_JNL_CODE TEXT(37), ANO_DATE DATE, ANO_LE_PIECE TEXT(16), "
                            "ANO_LE_PIECE_AVANT TEXT(23), ANO_CPT_CODE TEXT(13), ANO_LE_LIB TEXT(50), ANO_LE_DEB_ORG DOUBLE, ANO_LE_CRE_ORG DOUBLE, "
                            "ANO_ERREUR_TYPE INTEGER, ANO_ANOMALIE INTEGER, ANO_RUPTURE BIT, ANO_ECR_CODE INTEGER, ANO_LE_CODE INTEGER)");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_ERREURS (ANO_CODE) WITH PRIMARY");
  // Follows the sort used by the print, less the final ANO_CODE.
  KELBdd::ExecuterSQL(temp, "CREATE INDEX SecondKey ON TMP_ERREURS (ANO_JNL_CODE, ANO_ANOMALIE, ANO_ECR_CODE, ANO_LE_CODE)");
  DataModuleBDDCommun().RafraichirDBTemp();
  TTransactionEcriture bloc(temp);
  // Gives a date literal for the copy, or the word NULL, which must stay unquoted in the INSERT.
  auto date = [](TKELQuery& q) {
    TField* f = q.FindField("ANO_DATE");
    return f == nullptr || f->IsNull() ? std::string("NULL") : KELValSQLJet::Instance().LaDate(f->AsDateTime());
  };
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT ANO_JNL_CODE, ANO_DATE, ANO_LE_PIECE, ANO_CPT_CODE, ANO_LE_LIB, ANO_LE_DEB_ORG, "
                                                            "ANO_LE_CRE_ORG, ANO_ERREUR_TYPE, ANO_RUPTURE, ANO_ECR_CODE, ANO_LE_CODE FROM TMP_ANOMALIES_PIECES");
  for (q->First(); !q->Eof(); q->Next()) {
    TField* rupture = q->FindField("ANO_RUPTURE");
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_ERREURS (ANO_JNL_CODE, ANO_DATE, ANO_LE_PIECE, ANO_CPT_CODE, ANO_LE_LIB, ANO_LE_DEB_ORG, ANO_LE_CRE_ORG, "
                              "ANO_ERREUR_TYPE, ANO_RUPTURE, ANO_ECR_CODE, ANO_LE_CODE, ANO_ANOMALIE) VALUES (" +
                                  Format("%s, %s, %s, %s, %s, %s, %s, %d, %s, %d, %d, 1", LitPce(TextePce(*q, "ANO_JNL_CODE")), date(*q),
                                         LitPce(TextePce(*q, "ANO_LE_PIECE")), LitPce(TextePce(*q, "ANO_CPT_CODE")), LitPce(TextePce(*q, "ANO_LE_LIB")),
                                         MontantPce(NombrePce(*q, "ANO_LE_DEB_ORG")), MontantPce(NombrePce(*q, "ANO_LE_CRE_ORG")),
                                         EntierPce(*q, "ANO_ERREUR_TYPE"),
                                         KELValSQLJet::Instance().Booleen(rupture != nullptr && !rupture->IsNull() && rupture->AsBoolean()),
                                         EntierPce(*q, "ANO_ECR_CODE"), EntierPce(*q, "ANO_LE_CODE")) +
                                  ")");
  }
  q = KELBdd::CreerRequete(temp, "SELECT ANO_JNL_CODE, ANO_DATE, ANO_LE_PIECE, ANO_LE_PIECE_AVANT, ANO_CPT_CODE, ANO_LE_LIB FROM "
                                 "TMP_ANOMALIES_PIECES_SEQUENCAGE");
  // Amounts, error type and entry codes stay null for these rows. With equal null codes inside a
  // journal, ANO_CODE settles their printing order.
  for (q->First(); !q->Eof(); q->Next())
    KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_ERREURS (ANO_JNL_CODE, ANO_DATE, ANO_LE_PIECE, ANO_LE_PIECE_AVANT, ANO_CPT_CODE, ANO_LE_LIB, "
                              "ANO_ANOMALIE) VALUES (" +
                                  Format("%s, %s, %s, %s, %s, %s, 2", LitPce(TextePce(*q, "ANO_JNL_CODE")), date(*q), LitPce(TextePce(*q, "ANO_LE_PIECE")),
                                         LitPce(TextePce(*q, "ANO_LE_PIECE_AVANT")), LitPce(TextePce(*q, "ANO_CPT_CODE")),
                                         LitPce(TextePce(*q, "ANO_LE_LIB"))) +
                                  ")");
  bloc.Valider();
  return true;
}

// The layout is built at the first call and reused afterwards; the data is queried anew each time
// printing starts.
TQuickRep& TEditionControlRedondancePiece::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

// Sets up bands and callbacks without reading data. The callbacks keep a reference to the
// TRapport, so it must live as long as the report can print.
void TEditionControlRedondancePiece::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepContRedPie", "Edition détaillée des contrôles de la balance");
  TQuickRep& r = s.Rapport;
  r.BeforePrint = [&s](TQuickRep& Rapport) {
    s.Table = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                   "SELECT * FROM TMP_ERREURS ORDER BY ANO_JNL_CODE, ANO_ANOMALIE, ANO_ECR_CODE, ANO_LE_CODE, ANO_CODE");
    Rapport.DataSet = s.Table.get();
    s.Passage = s.Passage2 = false;
  };
  // A function rather than a reference, because the query does not exist until the report's
  // BeforePrint has run.
  auto t = [&s]() -> TKELQuery& { return *s.Table; };
  // Account, date, label, piece, icon, debit, credit.
  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEnTete");
  TQRLabel& dossier = EtiquetteEdition(e, "QRLabelDossier", 0, 0, 120);
  TQRLabel& titre = EtiquetteEdition(e, "QRLabelTitre", 0, 5, 190, "Edition des erreurs de pièce", taCentre, 11);
  titre.Font.Style = fsGras, titre.Height = 6;
  // Left edges and widths shared by headings and detail, so the columns stay aligned; the last one
  // ends at 172 + 18 = 190, the width of the title.
  const double x[6] = {0, 25, 45, 110, 150, 172}, l[6] = {24, 18, 63, 25, 20, 18};
  const char* const colonnes[6] = {"Compte", "Date", "Libellé", "N° pièce", "Débit", "Crédit"};
  std::vector<TQRLabel*> entetes;
  for (int i = 0; i < 6; ++i) {
    entetes.push_back(&EtiquetteEdition(e, Format("QRLabelColonne%d", i), x[i], 16, l[i], colonnes[i], i >= 4 ? taDroite : taGauche));
    entetes.back()->Font.Style = fsGras;
  }
  // The band's first showing in a journal group is the taller one (98 then 78 in the form's units).
  e.BeforePrint = [&s, &dossier, t, entetes](TQRCustomBand& Bande, bool&) {
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    // The header adapts to the row current when it is printed. For a sequence break, the headings
    // for piece, debit and credit are hidden, as the message takes their place.
    const bool rupture = EntierPce(t(), "ANO_ANOMALIE") == 2;
    bool& passage = rupture ? s.Passage2 : s.Passage;
    Bande.Height = passage ? 20.6 : 25.9;
    passage = true;
    for (int i = 3; i < 6; ++i) entetes[i]->Enabled = !rupture;
  };
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupANO_JNL_CODE");
  groupe.Height = 6;
  groupe.ForceNewPage = true;
  // Groups on the code with its label, the first sort column of the query; another sort would open
  // the same journal several times.
  groupe.Expression = [t] { return TextePce(t(), "ANO_JNL_CODE"); };
  TQRLabel& journal = EtiquetteEdition(groupe, "QRDBTextJournal", 1, 1, 120, "", taGauche, 8);
  journal.Font.Style = fsGras;
  auto& cadre = groupe.Ajouter<TQRShape>("QRShapeJournal");
  cadre.Shape = TQRShapeType::qrsRectangle, cadre.Left = 0, cadre.Top = 0.2, cadre.Width = 190, cadre.Height = 5.4;
  groupe.BeforePrint = [&s, &journal, t](TQRCustomBand&, bool&) {
    // A new journal starts with the taller header again, for both kinds.
    s.Passage = s.Passage2 = false;
    journal.Caption = TextePce(t(), "ANO_JNL_CODE");
  };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4.2;
  std::vector<TQRLabel*> c;
  for (int i = 0; i < 6; ++i) c.push_back(&EtiquetteEdition(d, Format("QRLabelDetail%d", i), x[i], 0.2, l[i], "", i >= 4 ? taDroite : taGauche));
  // Spans 110 to 190, over the piece, debit and credit columns, so the message and those columns
  // must not be enabled together.
  TQRLabel& message = EtiquetteEdition(d, "QRLabelSequence", 110, 0.2, 80, "", taGauche, 8);
  std::vector<TQRLabel*> icones;
  // The three icons share one place, 136 to 148, between the end of the piece column (135) and the
  // start of the debit (150).
  for (int i = 1; i <= 3; ++i) icones.push_back(&EtiquetteEdition(d, Format("QRImageType%d", i), 136, 0.2, 12, Format("[%d]", i), taCentre));
  d.BeforePrint = [&message, c, icones, t](TQRCustomBand&, bool&) {
    TKELQuery& q = t();
    // Labels are reused from row to row, so everything optional is switched off and the font
    // restored before the row's own parts are enabled.
    for (TQRLabel* i : icones) i->Enabled = false;
    message.Enabled = false, message.Font.Taille = 8;
    for (int i = 3; i < 6; ++i) c[i]->Enabled = false;
    TField* fd = q.FindField("ANO_DATE");
    c[0]->Caption = TextePce(q, "ANO_CPT_CODE");
    c[1]->Caption = fd == nullptr || fd->IsNull() ? std::string() : DateToStr(fd->AsDateTime());
    c[2]->Caption = TextePce(q, "ANO_LE_LIB");
    c[3]->Caption = TextePce(q, "ANO_LE_PIECE");
    c[4]->Caption = KELFormater::Nombre(Currency::DepuisDouble(NombrePce(q, "ANO_LE_DEB_ORG")), ktcMonnetaire);
    c[5]->Caption = KELFormater::Nombre(Currency::DepuisDouble(NombrePce(q, "ANO_LE_CRE_ORG")), ktcMonnetaire);
    if (EntierPce(q, "ANO_ANOMALIE") == 2) {
      message.Font.Taille = 6, message.Enabled = true;
      message.Caption = "Problème de séquence entre la pièce \"" + TextePce(q, "ANO_LE_PIECE") + "\" et \"" + TextePce(q, "ANO_LE_PIECE_AVANT") + "\"";
    } else {
      for (int i = 3; i < 6; ++i) c[i]->Enabled = true;
    }
    const int type = EntierPce(q, "ANO_ERREUR_TYPE");
    // Sequence rows have a null type, read as 0, and so show no icon.
    if (type >= 1 && type <= 3) icones[type - 1]->Enabled = true;
  };
  TQRCustomBand& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandLegende");
  pied.Height = 14;
  // Attaches the legend to the group, so it closes each journal.
  groupe.FooterBand = &pied;
  for (int i = 1; i <= 3; ++i) {
    EtiquetteEdition(pied, Format("QRImageLegende%d", i), 2, 1 + (i - 1) * 4.2, 8, Format("[%d]", i), taCentre);
    EtiquetteEdition(pied, Format("QRLabelLegende%d", i), 12, 1 + (i - 1) * 4.2, 120, TControlePieces::Legende(i));
  }
  PiedPageEdition(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"), 190, true);
}

}  // namespace kel
