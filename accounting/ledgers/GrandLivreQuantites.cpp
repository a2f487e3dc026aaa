// The quantity ledger (see GrandLivreQuantites.h).
#include "accounting/ledgers/GrandLivreQuantites.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <vector>

#include "accounting/ledgers/BandesEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_QuickRep.h"
#include "ui/TAttente.h"

namespace kel {

namespace {

// Prints quantity and amount movements of accounts that carry quantities, grouped by account then
// unit, or by unit then account. LancerEdition checks the dates, picks the current or archived
// entry tables, reads the lines into memory, splits them per unit, sorts them and fills the
// report's table. ConstruireRapport sets up the bands once; their callbacks run at print time and
// share running totals in TRapport, which group headers reset, detail lines add to and footers
// print. LancerEdition therefore has to succeed before the report is printed, and its sort order
// has to match the group expressions.
std::string LitQte(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// An absent column and a null value both give an empty text, so callers need no separate test. It
// takes a TMemTable, which lets the same helper read a query or the print table.
std::string TexteQte(TMemTable& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
// Same rule as TexteQte with 0 as the fallback, so a null debit or quantity adds nothing to a
// total.
double NombreQte(TMemTable& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
}
Currency MontantQte(TMemTable& Q, const char* Nom) { return Currency::DepuisDouble(NombreQte(Q, Nom)); }
// Turns a date into an integer whose order is the calendar order: 15 March 2024 gives (2024 * 100
// + 3) * 100 + 15 = 20240315. The statements build the same number from their year, month and day
// columns, so both sides have to keep this formula.
int32_t JourQte(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  return (a * 100 + m) * 100 + j;
}
// Builds the parenthesised list for an SQL IN. An empty set yields a list holding one empty
// literal, because "IN ()" is not valid SQL.
std::string ListeQte(const std::set<std::string>& Codes) {
  std::string l;
  for (const std::string& c : Codes) l += (l.empty() ? "" : ", ") + LitQte(c);
  return "(" + (l.empty() ? LitQte("") : l) + ")";
}
// The period's statement over the current or archived entries.
std::string RequeteQte(const TCriteresGLQuantite& C, TDateTime Deb, TDateTime Fin, bool Archives) {
  const std::string l = Archives ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE", e = Archives ? "HISTO_ECRITURE" : "ECRITURE";
  // L and E hold the table name plus its column prefix, for example "LIGNE_ECRITURE.LE_", so
  // appending "JOUR" gives a full column name. The join key has the same name in the line and
  // entry tables, hence the single variable.
  const std::string L = l + "." + (Archives ? "HLE_" : "LE_"), E = e + "." + (Archives ? "HE_" : "ECR_"), cle = Archives ? "HE_CODE" : "ECR_CODE";
  // Both sources are given the same aliases, so the loader reads current and archived lines with
  // one piece of code. Archived lines get a constant folio of 0, which makes the folio neutral in
  // their sort.
  std::string sql = "SELECT " + l + ".CPT_CODE AS CPT_CODE, " + E + "ANNEE AS ANNEE, " + E + "MOIS AS MOIS, " + L + "JOUR AS JOUR, " + L +
                    "PIECE AS LE_PIECE, " + L + "LIB AS LE_LIB, " + L + "DEB_PIV AS LE_DEB_PIV, " + L + "CRE_PIV AS LE_CRE_PIV, " + L +
                    "QTE AS LE_QTE, " + l + ".UN_CODE AS UN_CODE, " + e + ".JNL_CODE AS JNL_CODE, COMPTE.CPT_LIB AS CPT_LIB, " +
                    (Archives ? std::string("0") : L + "FOLIO") + " AS LE_FOLIO, " + L + "QTE2 AS LE_QTE2, " + l + ".UN_CODE2 AS UN_CODE2";
  // The inner joins drop a line whose entry, account or journal is not found, and the WHERE keeps
  // accounts whose CPT_QTE is "O".
  sql += " FROM ((" + l + " INNER JOIN " + e + " ON " + l + "." + cle + " = " + e + "." + cle + ") INNER JOIN COMPTE ON " + l +
         ".CPT_CODE = COMPTE.CPT_CODE) INNER JOIN JOURNAL ON " + e + ".JNL_CODE = JOURNAL.JNL_CODE WHERE (COMPTE.CPT_QTE = \"O\")";
  if (C.Tri == teuUnite) {
    const std::string in = ListeQte(C.Unites);
    // A line is read when either of its two units is selected, so its other unit may be an
    // unwanted one. The loader tests the units again one by one.
    sql += " AND ((" + l + ".UN_CODE IN " + in + ") OR (" + l + ".UN_CODE2 IN " + in + "))";
  } else if (C.ParListe) {
    sql += " AND (" + l + ".CPT_CODE IN " + ListeQte(C.Comptes) + ")";
  } else {
    // The bounds are compared as text, not as numbers: with an upper bound of "601", account
    // "60100" sorts after it and is left out.
    sql += " AND (" + l + ".CPT_CODE >= " + LitQte(C.CompteDeb) + ") AND (" + l + ".CPT_CODE <= " + LitQte(C.CompteFin) + ")";
  }
  const std::string date = "((" + E + "ANNEE * 100 + " + E + "MOIS) * 100 + " + L + "JOUR)";
  sql += Format(" AND (%s >= %d) AND (%s <= %d)", date, JourQte(Deb), date, JourQte(Fin));
  return sql;
}

std::string MinusculesQte(std::string Texte) {
  // The cast to unsigned char is required: std::tolower has undefined behaviour on a negative
  // char, which accented letters can produce.
  for (char& c : Texte) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return Texte;
}

// Returns false so that a caller can warn and give up in a single return statement.
bool AvertirQte(const std::string& Message) {
  KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
  return false;
}

// Date, piece, journal, label, quantity, amount, unit amount, balance, quantity balance.
constexpr double XQte[9] = {0, 15, 32, 40, 92, 114, 136, 154, 174};
// Widths matching the positions in XQte. Each column stops 1 before the next starts (0 + 14 = 14,
// next at 15) and the last ends at 174 + 16 = 190, the width used by the title and the page
// footer. Change both arrays together.
constexpr double LQte[9] = {14, 16, 7, 51, 21, 21, 17, 19, 16};

}  // namespace

// State shared by the band callbacks, which keep a reference to this object, while the report
// keeps a pointer to Table. It must therefore stay at the same address for as long as the report
// can print.
struct TEditionGLQuantite::TRapport {
  TQuickRep Rapport;
  TMemTable Table;
  // SoldeMt and SoldeQte are the running balances shown on the lines, TotMtN and TotQteN the sums
  // for the unit footer, and the NM1 pair the same sums a year earlier. SoldeMtCpt runs over the
  // whole outer group. They are separate because they restart at different group levels.
  Currency SoldeMt, SoldeQte, TotMtN, TotQteN, TotMtNM1, TotQteNM1, SoldeMtCpt;
  // Codes saved by the group headers for the unit footer, which uses them instead of reading the
  // table's current row.
  std::string CompteEncours, UniteEnCours;
  bool UniteUnique = false;
  TKELTypeChamp FormatQte = ktc4Decimales;
};

// Constructor and destructor are defined here, after TRapport, because destroying the owned report
// needs its complete type.
TEditionGLQuantite::TEditionGLQuantite() = default;
TEditionGLQuantite::~TEditionGLQuantite() = default;

// The table lives inside the report state, so the report is built first if it does not exist yet.
TMemTable& TEditionGLQuantite::Table() {
  QuickRep();
  return FRapport->Table;
}

// Covers the whole current exercise with otherwise default criteria. Finding no line is reported
// by the result alone, without a message.
bool TEditionGLQuantite::LancerEditionParDefaut() {
  TCriteresGLQuantite c;
  c.DateDeb = DateToStr(DebutExercice()), c.DateFin = DateToStr(FinExercice());
  return LancerEdition(c, false);
}

bool TEditionGLQuantite::LancerEdition(const TCriteresGLQuantite& Criteres, bool Message) {
  TMemTable& t = Table();
  // A run that finds nothing must not print the lines of the one before.
  t.EmptyTable();
  TDateTime deb = 0, fin = 0;
  // Date warnings are shown whatever the value of Message, which governs just the "no record"
  // notice at the end.
  if (!TryStrToDate(Criteres.DateDeb, deb) || !TryStrToDate(Criteres.DateFin, fin)) return AvertirQte("Date incorrecte !");
  const TDateTime debutN = DebutExercice();
  // One run reads either the current or the archived tables, so a period reaching before the
  // current exercise has to stay within one exercise. This test comes before the order test, so
  // reversed dates in two different exercises get this message.
  if ((deb < debutN || fin < debutN) && IndiceExerciceDate(deb) != IndiceExerciceDate(fin))
    return AvertirQte("L'édition ne peut pas être effectuée à cheval sur deux exercices antérieurs !");
  if (deb > fin) return AvertirQte("La date de début est supérieure à la date de fin !");
  // Stored once the dates are accepted, because the callbacks read FCriteres again while printing.
  // A refused run leaves the earlier criteria in place.
  FCriteres = Criteres;
  const bool archives = deb < debutN;
  FRequete = RequeteQte(Criteres, deb, fin, archives);
  // Buffer row for one unit of one entry line. The rows are collected before reaching the table
  // because a line can give two of them and their order depends on the chosen sort. The braces
  // that fill it go by position, so the members must keep this order.
  struct TLigne {
    std::string Compte, Lib, Unite, Piece, LibLigne, Jnl;
    double Qte;
    bool Qte2;
    TDateTime Date;
    int32_t Folio;
    double Deb, Cre;
  };
  std::vector<TLigne> lignes;
  const bool parUnite = Criteres.Tri == teuUnite;
  // The lines read and loaded under the wait window, its bar counting the rows read.
  TAttente attente("AttenteChargementKbmMemGLQuantite");
  attente.SurTraitement = [&](TAttente* Attente) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", FRequete);
    int rang = 0;
    if (Attente) Attente->SetPosition(0), Attente->SetValeurMax(q->RecordCount());
    for (q->First(); !q->Eof(); q->Next()) {
      if (Attente) Attente->SetPosition(++rang);
      // Stays 0 for a line without a usable date; the detail band prints 0 as a blank.
      TDateTime date = 0;
      TryEncodeDate(static_cast<int>(NombreQte(*q, "ANNEE")), static_cast<int>(NombreQte(*q, "MOIS")), static_cast<int>(NombreQte(*q, "JOUR")), date);
      TLigne l{Trim(TexteQte(*q, "CPT_CODE")), TexteQte(*q, "CPT_LIB"), Trim(TexteQte(*q, "UN_CODE")), TexteQte(*q, "LE_PIECE"),
               TexteQte(*q, "LE_LIB"), TexteQte(*q, "JNL_CODE"), NombreQte(*q, "LE_QTE"), false, date,
               static_cast<int32_t>(NombreQte(*q, "LE_FOLIO")), NombreQte(*q, "LE_DEB_PIV"), NombreQte(*q, "LE_CRE_PIV")};
      // Decides whether a unit belongs in the print: all do when sorting by account or when no
      // unit is chosen. Otherwise the comparison ignores case and the spaces around the chosen
      // code, so "KG " accepts "kg".
      auto retenue = [&Criteres](const std::string& Unite) {
        if (Criteres.Tri != teuUnite || Criteres.Unites.empty()) return true;
        for (const std::string& u : Criteres.Unites)
          if (MinusculesQte(Trim(u)) == MinusculesQte(Unite)) return true;
        return false;
      };
      if (retenue(l.Unite)) {
        // The wait window names the account being read (written again only when it changes).
        if (Attente && (lignes.empty() || lignes.back().Compte != l.Compte))
          Attente->SetTexte(Format("Traitement du compte \"%s\"", l.Compte));
        lignes.push_back(l);
      }
      const std::string unite2 = TexteQte(*q, "UN_CODE2");
      if (!unite2.empty() && unite2 != " " && retenue(Trim(unite2))) {
        // The second quantity becomes a row of its own, with the same account, date and amounts
        // but its own unit and quantity. A line with 10 KG and 3 L gives a KG row of 10 and an L
        // row of 3, the latter marked "²" when printed.
        TLigne second = l;
        second.Unite = Trim(unite2), second.Qte = NombreQte(*q, "LE_QTE2"), second.Qte2 = true;
        lignes.push_back(second);
      }
    }
    // Groups break when a value changes from one row to the next, so rows of a group must be
    // adjacent. The sort is stable, so rows with equal keys keep the order in which they were
    // read.
    std::stable_sort(lignes.begin(), lignes.end(), [parUnite](const TLigne& a, const TLigne& b) {
      const auto cle = [parUnite](const TLigne& l) {
        // std::tie compares references, without copying the texts. Both branches must have the
        // same tuple type, which holds because the account and the unit, the two members that swap
        // places, are both strings.
        return parUnite ? std::tie(l.Unite, l.Compte, l.Date, l.Jnl, l.Piece, l.Folio) : std::tie(l.Compte, l.Unite, l.Date, l.Jnl, l.Piece, l.Folio);
      };
      return cle(a) < cle(b);
    });
    for (const TLigne& l : lignes) {
      t.Append();
      t.FieldByName("CPT_CODE").SetAsString(l.Compte);
      t.FieldByName("CPT_LIB").SetAsString(l.Lib);
      t.FieldByName("UNITE").SetAsString(l.Unite);
      t.FieldByName("QUANTITE").SetAsFloat(l.Qte);
      t.FieldByName("QUANTITE_2").SetAsBoolean(l.Qte2);
      t.FieldByName("DATEECR").SetAsDateTime(l.Date);
      t.FieldByName("JNL_CODE").SetAsString(l.Jnl);
      t.FieldByName("LE_PIECE").SetAsString(l.Piece);
      t.FieldByName("LE_FOLIO").SetAsInteger(l.Folio);
      t.FieldByName("LE_LIB").SetAsString(l.LibLigne);
      t.FieldByName("LE_DEB_PIV").SetAsFloat(l.Deb);
      t.FieldByName("LE_CRE_PIV").SetAsFloat(l.Cre);
      t.Post();
    }
  };
  // Runs the loading callback, which works on local variables by reference. The test below relies
  // on the rows being loaded when this call returns.
  attente.Executer();
  if (lignes.empty()) {
    if (Message) KelMessageDlg::Afficher("Aucun enregistrement pour ces critères !", mtInformation, mbOKSeul);
    return false;
  }
  t.First();
  return true;
}

// Builds the report on first use and then returns the same one. Later runs just change the table
// and the criteria, which the callbacks read at print time.
TQuickRep& TEditionGLQuantite::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

namespace {

// Amount of a line: the debit when it is at least the credit, else minus the credit.
Currency MontantLigneQte(double Deb, double Cre) { return Currency::DepuisDouble(Deb >= Cre ? Deb : -Cre); }

}  // namespace

void TEditionGLQuantite::ConstruireRapport() {
  FRapport = std::make_unique<TRapport>();
  TRapport& s = *FRapport;
  TMemTable& t = s.Table;
  // The first entry spells out std::tuple and so fixes the type of the others. Names must match
  // those LancerEdition fills and the bands read; fields that are not strings are given size 0.
  for (const auto& [nom, type, taille] :
       {std::tuple{"CPT_CODE", ftString, 13}, {"CPT_LIB", ftString, 50}, {"UNITE", ftString, 5}, {"QUANTITE", ftFloat, 0},
        {"QUANTITE_2", ftBoolean, 0}, {"DATEECR", ftDateTime, 0}, {"JNL_CODE", ftString, 4}, {"LE_PIECE", ftString, 16},
        {"LE_FOLIO", ftInteger, 0}, {"LE_LIB", ftString, 50}, {"LE_DEB_PIV", ftFloat, 0}, {"LE_CRE_PIV", ftFloat, 0}})
    t.FieldDefs().Add(nom, type, taille);
  t.Open();
  TQuickRep& r = s.Rapport;
  r.Name = "QuickRepGrandLivre";
  r.ReportTitle = "Grand livre des quantités";
  r.PrintIfEmpty = false;
  r.DataSet = &t;
  // The unit's number of decimals: 0, 2 or 4; four for a unit not in UNITE.
  auto formatUnite = [](const std::string& Unite) {
    std::unique_ptr<TKELQuery> u = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT UN_DEC, UN_LIB FROM UNITE WHERE UN_CODE = " + LitQte(Unite));
    if (u->IsEmpty()) return std::pair{ktc4Decimales, std::string()};
    const int dec = static_cast<int>(NombreQte(*u, "UN_DEC"));
    // A null UN_DEC reads as 0 and gives no decimals. Any value other than 0 or 2, such as 3,
    // falls back to four.
    return std::pair{dec == 0 ? ktcMonnetaireSansCts : dec == 2 ? ktcMonnetaire : ktc4Decimales, TexteQte(*u, "UN_LIB")};
  };
  // Starts each print from zero, so printing the same report again does not add to the previous
  // totals. The NM1 totals are missing here because the unit footer clears them itself.
  r.BeforePrint = [&s](TQuickRep&) {
    std::unique_ptr<TKELQuery> u = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DISTINCT UN_CODE FROM LIGNE_ECRITURE");
    int n = 0;
    for (u->First(); !u->Eof(); u->Next()) ++n;
    s.UniteUnique = n == 1;
    s.CompteEncours.clear(), s.UniteEnCours.clear();
    s.SoldeMt = s.SoldeQte = s.TotMtN = s.TotQteN = s.SoldeMtCpt = Currency();
    s.FormatQte = ktc4Decimales;
    s.Table.First();
  };

  TQRCustomBand& e = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 27;
  TQRLabel& dossier = EtiquetteEdition(e, "QRLabelDossier", 0, 0, 120);
  TQRLabel& titre = EtiquetteEdition(e, "QRLabelTitre", 0, 5, 190, "Grand livre des quantités", taCentre);
  titre.Font.Taille = 11, titre.Font.Style = fsGras, titre.Height = 6;
  TQRLabel& periode = EtiquetteEdition(e, "QRLabelPeriode", 50, 12, 90, "", taCentre);
  TQRLabel& monnaie = EtiquetteEdition(e, "QRLabelMonnaie", 140, 12, 50, "", taDroite);
  EtiquetteEdition(e, "QRLabelEvolution", XQte[7], 17, LQte[7] + LQte[8], "Evolution", taCentre).Font.Style = fsGras;
  const char* const colonnes[9] = {"Date", "Pièce", "Jnl", "Libellé", "Quantité", "Montant", "Montant unit.", "Solde", "Quantité"};
  for (int i = 0; i < 9; ++i) EtiquetteEdition(e, Format("QRLabelColonne%d", i), XQte[i], 22, LQte[i], colonnes[i], i >= 4 ? taDroite : taGauche).Font.Style = fsGras;
  e.BeforePrint = [&, this](TQRCustomBand&, bool&) {
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    periode.Caption = "du " + FCriteres.DateDeb + " Au " + FCriteres.DateFin;
    monnaie.Caption = DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier());
  };

  // Outer to inner: the first group (account, or unit), the unit group, the account sub-header by unit.
  auto& premier = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCpt");
  premier.ReprintOnNewPage = true;
  TQRLabel& compteTexte = EtiquetteEdition(premier, "QRLabelCompte", 0, 0.5, 150);
  compteTexte.Font.Style = fsGras;
  TQRLabel& suite = EtiquetteEdition(premier, "QRLabelSuite", 160, 0.5, 30, "(Suite)", taDroite);
  // The outer group follows the first sort key. When sorting by unit it has the same expression as
  // the unit group, so both break together.
  premier.Expression = [this, &t] { return TexteQte(t, FCriteres.Tri == teuUnite ? "UNITE" : "CPT_CODE"); };
  premier.BeforePrint = [&, this](TQRCustomBand& Bande, bool&) {
    // By unit the outer group has no header of its own.
    const bool parCompte = FCriteres.Tri == teuCompte;
    Bande.Height = parCompte ? 5 : 0;
    compteTexte.Enabled = parCompte;
    // A header printed again at the top of a page continues its group: nothing starts again.
    suite.Enabled = parCompte && premier.Reimpression();
    // When sorting by unit, the resets are left to the unit and account sub-headers.
    if (!parCompte || premier.Reimpression()) return;
    const std::string compte = TexteQte(t, "CPT_CODE");
    compteTexte.Caption = "Compte n° " + compte + " " + TexteQte(t, "CPT_LIB");
    // SoldeMtCpt is not cleared here: the outer group's footer does that after printing it.
    s.SoldeMt = s.SoldeQte = s.TotMtN = s.TotQteN = Currency();
    s.CompteEncours = compte;
  };
  auto& unite = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupUnites");
  unite.Height = 5;
  unite.ReprintOnNewPage = true;
  TQRLabel& uniteTexte = EtiquetteEdition(unite, "QRLabelLibUn", 5, 0.5, 150);
  uniteTexte.Font.Style = fsGras;
  unite.Expression = [&t] { return TexteQte(t, "UNITE"); };
  // The reset and the saved unit come before the early return because the detail lines and the
  // footer need them even when the header is not printed. A header repeated on a new page resets
  // nothing, otherwise the totals would lose the lines of the previous page.
  unite.BeforePrint = [&, formatUnite](TQRCustomBand&, bool& Imprimer) {
    const std::string u = TexteQte(t, "UNITE");
    const bool suiteUnite = unite.Reimpression();
    if (!suiteUnite) s.SoldeMt = s.SoldeQte = s.TotMtN = s.TotQteN = Currency();
    s.UniteEnCours = u;
    if (s.UniteUnique) {
      Imprimer = false;
      return;
    }
    const auto [format, lib] = formatUnite(u);
    s.FormatQte = format;
    uniteTexte.Caption = u.empty() ? std::string("Sans unité") : "Unité " + u + " " + lib + (suiteUnite ? " (Suite)" : "");
  };
  auto& sousCompte = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupSousCompte");
  TQRLabel& sousCompteTexte = EtiquetteEdition(sousCompte, "QRLabelSousCompte", 0, 0.5, 150);
  // When sorting by account the expression is constant, so this level never breaks on its own
  // value and its header stays hidden.
  sousCompte.Expression = [this, &t] { return FCriteres.Tri == teuUnite ? TexteQte(t, "CPT_CODE") : std::string(); };
  sousCompte.BeforePrint = [&, this](TQRCustomBand& Bande, bool& Imprimer) {
    Imprimer = FCriteres.Tri == teuUnite;
    Bande.Height = Imprimer ? 4.5 : 0;
    if (!Imprimer) return;
    const std::string compte = TexteQte(t, "CPT_CODE");
    sousCompteTexte.Caption = "Compte n° " + compte + " " + TexteQte(t, "CPT_LIB");
    // Just the balances restart for a new account; the unit totals go on. With 100 on one account
    // and 50 on the next, the balance ends at 50 and the unit total at 150.
    s.SoldeMt = s.SoldeQte = Currency();
    s.CompteEncours = compte;
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4.2;
  std::vector<TQRLabel*> c;
  // The labels are gathered in a vector that the callback captures by copy, since the local one is
  // gone when printing starts.
  for (int i = 0; i < 9; ++i) c.push_back(&EtiquetteEdition(d, Format("QRLabelDetail%d", i), XQte[i], 0.2, LQte[i], "", i >= 4 ? taDroite : taGauche));
  // Starts at 92 + 21 = 113, just after the quantity column, so the "²" does not shift the
  // right-aligned figures.
  TQRLabel& marque = EtiquetteEdition(d, "QRLabelMarque", XQte[4] + LQte[4], 0.2, 2);
  d.BeforePrint = [&s, &t, c, &marque](TQRCustomBand&, bool&) {
    const Currency qte = MontantQte(t, "QUANTITE");
    const Currency mt = MontantLigneQte(NombreQte(t, "LE_DEB_PIV"), NombreQte(t, "LE_CRE_PIV"));
    // A zero quantity gives a unit amount of zero instead of a division by zero. An amount of 250
    // for a quantity of 4 gives 62.50.
    const Currency unitaire = qte == Currency() ? Currency() : KELFormater::ArrondiMonnetaire(mt.EnDouble() / qte.EnDouble());
    // The totals are updated before the captions are built, so the balances printed on a line
    // include that line.
    s.SoldeMt += mt, s.SoldeMtCpt += mt, s.TotMtN += mt, s.SoldeQte += qte, s.TotQteN += qte;
    TDateTime date = t.FieldByName("DATEECR").AsDateTime();
    const std::string v[9] = {date == 0 ? std::string() : DateToStr(date), TexteQte(t, "LE_PIECE"), TexteQte(t, "JNL_CODE"),
                              RendreInsecable(TexteQte(t, "LE_LIB")), KELFormater::Nombre(qte, s.FormatQte),
                              KELFormater::Nombre(mt, ktcMonnetaire), KELFormater::Nombre(unitaire, ktcMonnetaire),
                              KELFormater::Nombre(s.SoldeMt, ktcMonnetaire), KELFormater::Nombre(s.SoldeQte, s.FormatQte)};
    for (int i = 0; i < 9; ++i) c[i]->Caption = v[i];
    marque.Caption = t.FieldByName("QUANTITE_2").AsBoolean() ? "²" : "";
  };

  // The unit's footer: the period, then the same period a year before from the archived entries.
  TQRCustomBand& piedUnite = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandSousTotalUnite");
  piedUnite.Height = 14;
  unite.FooterBand = &piedUnite;
  TQRLabel& titreUnite = EtiquetteEdition(piedUnite, "QRLabelSousTotal", 40, 0.5, 100);
  titreUnite.Font.Style = fsGras;
  // Returns the row's title label at index 0, then the quantity, amount and unit amount labels at
  // 1 to 3. The footer's fill function relies on those positions.
  auto ligneTotal = [&piedUnite](const std::string& Nom, const std::string& Libelle, double Y) {
    std::vector<TQRLabel*> l{&EtiquetteEdition(piedUnite, Nom, 40, Y, 50, Libelle)};
    for (int i : {4, 5, 6}) l.push_back(&EtiquetteEdition(piedUnite, Nom + Format("%d", i), XQte[i], Y, LQte[i], "", taDroite));
    return l;
  };
  const std::vector<TQRLabel*> lN = ligneTotal("QRLabelExerciceN", "Exercice N", 5), lN1 = ligneTotal("QRLabelExerciceN1", "Exercice N-1", 9.5);
  piedUnite.BeforePrint = [&, lN, lN1, this](TQRCustomBand&, bool&) {
    const std::string u = s.UniteEnCours;
    titreUnite.Caption = u.empty() ? std::string("Sous total des lignes sans unité  ")
                                   : (FCriteres.Tri == teuUnite ? "Total unité  " : "Sous total unité  ") + u;
    auto remplir = [&s](const std::vector<TQRLabel*>& l, Currency Qte, Currency Mt) {
      l[1]->Caption = KELFormater::Nombre(Qte, s.FormatQte);
      l[2]->Caption = KELFormater::Nombre(Mt, ktcMonnetaire);
      l[3]->Caption = Qte == Currency() ? KELFormater::Zero(ktcMonnetaire)
                                        : KELFormater::Nombre(KELFormater::ArrondiMonnetaire(Mt.EnDouble() / Qte.EnDouble()), ktcMonnetaire);
    };
    remplir(lN, s.TotQteN, s.TotMtN);
    s.TotMtNM1 = s.TotQteNM1 = Currency();
    TDateTime deb = 0, fin = 0;
    // The criteria keep the dates as text, so they are converted again here. If that fails, the
    // N-1 row shows zeros.
    if (TryStrToDate(FCriteres.DateDeb, deb) && TryStrToDate(FCriteres.DateFin, fin)) {
      std::string sql = "SELECT HISTO_LIGNE_ECRITURE.UN_CODE2 AS UN_CODE2, HLE_QTE, HLE_QTE2, HLE_DEB_PIV, HLE_CRE_PIV FROM HISTO_LIGNE_ECRITURE "
                        "INNER JOIN HISTO_ECRITURE ON HISTO_LIGNE_ECRITURE.HE_CODE = HISTO_ECRITURE.HE_CODE WHERE ((HISTO_LIGNE_ECRITURE.UN_CODE = " +
                        LitQte(u) + ") OR (HISTO_LIGNE_ECRITURE.UN_CODE2 = " + LitQte(u) + "))";
      // Sorted by account, the sum is limited to the current account; sorted by unit, it covers
      // the unit across accounts, as the N total does.
      if (FCriteres.Tri == teuCompte) sql += " AND (HISTO_LIGNE_ECRITURE.CPT_CODE = " + LitQte(s.CompteEncours) + ")";
      const std::string date = "((HISTO_ECRITURE.HE_ANNEE * 100 + HISTO_ECRITURE.HE_MOIS) * 100 + HISTO_LIGNE_ECRITURE.HLE_JOUR)";
      // Subtracting 10000 from the date number moves it back one year: 20240315 becomes 20230315.
      // 29 February 2024 becomes 20230229, which is no real date but still compares correctly,
      // after 28 February and before 1 March.
      sql += Format(" AND (%s >= %d) AND (%s <= %d)", date, JourQte(deb) - 10000, date, JourQte(fin) - 10000);
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
      for (q->First(); !q->Eof(); q->Next()) {
        // The comparison picks the quantity that belongs to the footer's unit, because the query
        // accepts that unit in either position.
        s.TotQteNM1 += MontantQte(*q, Trim(TexteQte(*q, "UN_CODE2")) == u ? "HLE_QTE2" : "HLE_QTE");
        s.TotMtNM1 += MontantLigneQte(NombreQte(*q, "HLE_DEB_PIV"), NombreQte(*q, "HLE_CRE_PIV"));
      }
    }
    remplir(lN1, s.TotQteNM1, s.TotMtNM1);
  };
  TQRCustomBand& piedCompte = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedCompte");
  piedCompte.Height = 6;
  premier.FooterBand = &piedCompte;
  TQRLabel& titreCompte = EtiquetteEdition(piedCompte, "QRLabelTotCompte", 40, 1, 100);
  titreCompte.Font.Style = fsGras;
  TQRLabel& soldeCompte = EtiquetteEdition(piedCompte, "QRLabelSoldeCompte", XQte[7], 1, LQte[7], "", taDroite);
  piedCompte.BeforePrint = [&, this](TQRCustomBand&, bool&) {
    titreCompte.Caption = FCriteres.Tri == teuUnite ? "Total évolution solde de l'unité  " : "Total évolution solde du compte  ";
    soldeCompte.Caption = KELFormater::Nombre(s.SoldeMtCpt, ktcMonnetaire);
    // Cleared after printing, so the next account or unit starts its own total. The report's
    // BeforePrint covers the first one.
    s.SoldeMtCpt = Currency();
  };
  PiedPageEdition(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"), 190, false);
}

}  // namespace kel
