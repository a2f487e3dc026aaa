// The inventory annotations' workbook (see ClasseurAnnotations.h).
#include "assets/yearend/ClasseurAnnotations.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// Writes the annotation lines as a flat OpenDocument spreadsheet, one sheet per three-character
// account prefix, and reads such a workbook back into the lines. For writing,
// ClasseurAnnotationsODS fills grids of cells that refer by number to styles held in
// TClasseurEcrit, then turns the whole into XML text. For reading, LireClasseurODS reduces the XML
// to grids of text, and ImporterClasseurAnnotations checks each row and hands it to the Poster
// callback. Both directions share one fixed layout, with lines from row 11 and the disposal number
// in column 17, so a change must be made in both.
std::string JoindreClasseur(const std::string& A, const std::string& B) { return Trim(Trim(A) + " " + Trim(B)); }

// A colour given as nine digits, three for each of red, green and blue.
std::string CouleurRVB(const char* Neuf) {
  const std::string n(Neuf);
  char r[8];
  // The buffer holds the #, six hex digits and the final zero, so each part must stay within 255.
  // "221235247" gives #ddebf7.
  std::snprintf(r, sizeof r, "#%02x%02x%02x", std::stoi(n.substr(0, 3)), std::stoi(n.substr(3, 3)), std::stoi(n.substr(6, 3)));
  return r;
}

std::string MontantClasseur(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

// ---- Writing ---------------------------------------------------------------------------------------------------

// What a cell looks like; the styles are written once each.
struct TStyleClasseur {
  std::string Fond = {}, Police = "000000000";
  double Taille = 11;
  bool Gras = false, Italique = false, Bordure = false, BordDroit = false, BordBas = false, Centre = false,
       Date = false, Texte = false, Renvoi = false;
  int Retrait = 0;
  // Orders styles by every field so that they can key a map. A field added to the struct must be
  // added to both ties in the same place, or two styles differing only there would be written as
  // one.
  bool operator<(const TStyleClasseur& A) const {
    return std::tie(Fond, Police, Taille, Gras, Italique, Bordure, BordDroit, BordBas, Centre, Date, Texte, Renvoi, Retrait) <
           std::tie(A.Fond, A.Police, A.Taille, A.Gras, A.Italique, A.Bordure, A.BordDroit, A.BordBas, A.Centre, A.Date,
                    A.Texte, A.Renvoi, A.Retrait);
  }
};

// Style is a number given by TClasseurEcrit::Style, -1 for none. Fusion is the number of columns
// spanned, Couverte marks a cell hidden under a merge, and Liste attaches the drop-down of exit
// types. When both are set, Date wins over Texte.
struct TCelluleClasseur {
  std::string Texte = {};
  TDateTime Date = 0;  // a date value when not 0
  int Style = -1, Fusion = 1;
  bool Couverte = false, Liste = false;
};

// A grid that grows as cells are asked for, with rows and columns counted from 1 as in the
// spreadsheet. Rows skipped on the way stay blank but are still written, which keeps the ones
// after them in place.
class TFeuilleEcrite {
public:
  explicit TFeuilleEcrite(std::string Nom) : FNom(std::move(Nom)) {}
  // The reference holds only until the row grows: a later call further right on the same row can
  // move its cells.
  TCelluleClasseur& Cellule(int Ligne, int Colonne) {
    if (static_cast<int>(FLignes.size()) < Ligne) FLignes.resize(static_cast<size_t>(Ligne));
    auto& l = FLignes[static_cast<size_t>(Ligne - 1)];
    if (static_cast<int>(l.size()) < Colonne) l.resize(static_cast<size_t>(Colonne));
    return l[static_cast<size_t>(Colonne - 1)];
  }
  // Columns De to A of the row merged, the text in the first, the style on each.
  void Fusionner(int Ligne, int De, int A, const std::string& Texte, int Style) {
    // Everything on c is set before the loop, because the loop's calls to Cellule can resize the
    // row and leave c dangling.
    TCelluleClasseur& c = Cellule(Ligne, De);
    c.Texte = Texte, c.Style = Style, c.Fusion = A - De + 1;
    for (int k = De + 1; k <= A; ++k) Cellule(Ligne, k).Couverte = true, Cellule(Ligne, k).Style = Style;
  }
  // Ecrire uses the row number to name a style, ro10 for row 10, and those styles exist just for
  // the rows of HauteursClasseur, so a row given here must be in that table.
  void Hauteur(int Ligne, double Points) { FHauteurs[Ligne] = Points; }
  std::string Ecrire(const std::map<int, double>& LargeursClasseur) const;

private:
  std::string FNom;
  std::vector<std::vector<TCelluleClasseur>> FLignes;
  std::map<int, double> FHauteurs;
};

std::string DateODS(TDateTime D) {
  int32_t a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%04d-%02d-%02d", a, m, j);
}

std::string TFeuilleEcrite::Ecrire(const std::map<int, double>& LargeursClasseur) const {
  std::string x = "<table:table table:name=\"" + KELChaine::EchapperXML(FNom) + "\">";
  for (int c = 1; c <= 17; ++c) {
    const auto l = LargeursClasseur.find(c);
    x += "<table:table-column table:style-name=\"" + (l == LargeursClasseur.end() ? std::string("coD") : "co" + std::to_string(c)) +
         "\" table:default-cell-style-name=\"Default\"/>";
  }
  for (size_t r = 0; r < FLignes.size(); ++r) {
    const auto h = FHauteurs.find(static_cast<int>(r) + 1);
    x += h == FHauteurs.end() ? "<table:table-row>" : "<table:table-row table:style-name=\"ro" + std::to_string(h->first) + "\">";
    for (const TCelluleClasseur& c : FLignes[r]) {
      // A cell under a merge still needs its own element, or the cells to its right would shift
      // left.
      const std::string element = c.Couverte ? "table:covered-table-cell" : "table:table-cell";
      x += "<" + element;
      if (c.Style >= 0) x += " table:style-name=\"ce" + std::to_string(c.Style) + "\"";
      if (c.Fusion > 1) x += " table:number-columns-spanned=\"" + std::to_string(c.Fusion) + "\" table:number-rows-spanned=\"1\"";
      if (c.Liste) x += " table:content-validation-name=\"typeSortie\"";
      if (c.Date > 0) {
        x += " office:value-type=\"date\" office:date-value=\"" + DateODS(c.Date) + "\"><text:p>" + KELFormater::Date(c.Date) + "</text:p>";
      } else if (!c.Texte.empty()) {
        x += " office:value-type=\"string\">";
        size_t debut = 0;
        // Each line break starts a new paragraph, so a head on two lines gives two text:p
        // elements. TexteCellule joins them again with a line break.
        for (size_t fin; (fin = c.Texte.find('\n', debut)) != std::string::npos; debut = fin + 1)
          x += "<text:p>" + KELChaine::EchapperXML(c.Texte.substr(debut, fin - debut)) + "</text:p>";
        x += "<text:p>" + KELChaine::EchapperXML(c.Texte.substr(debut)) + "</text:p>";
      } else {
        x += ">";
      }
      x += "</" + element + ">";
    }
    x += "</table:table-row>";
  }
  return x + "</table:table>";
}

class TClasseurEcrit {
public:
  // Equal styles get the same number, which becomes part of the written name (ce0, ce1). Numbers
  // are positions in FStyles, so its entries must not be removed or reordered.
  int Style(const TStyleClasseur& S) {
    const auto i = FIndex.find(S);
    if (i != FIndex.end()) return i->second;
    const int n = static_cast<int>(FStyles.size());
    FStyles.push_back(S);
    FIndex[S] = n;
    return n;
  }
  std::string Ecrire(const std::vector<TFeuilleEcrite>& Feuilles) const;

private:
  std::vector<TStyleClasseur> FStyles;
  std::map<TStyleClasseur, int> FIndex;
};

// The spreadsheet's column widths are in characters of its default font, its heights in points.
double LargeurPoints(double Caracteres) { return (Caracteres * 7 + 5) * 0.75; }
// Columns missing here take the default style coD. A width of 14.3 becomes (14.3 × 7 + 5) × 0.75,
// about 78.8 points.
const std::map<int, double> LargeursClasseur = {{2, 14.3}, {3, 17.45}, {11, 14.3}, {12, 14.3}, {13, 14.1}};
const std::map<int, double> HauteursClasseur = {{1, 27}, {2, 15.75}, {3, 15.75}, {4, 15.75}, {10, 31}};

// The order matters: styles, then validations, then sheets, as the format puts a workbook's
// declarations ahead of its tables. All cell styles must be registered by now, since the sheets
// refer to them only by number.
std::string TClasseurEcrit::Ecrire(const std::vector<TFeuilleEcrite>& Feuilles) const {
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
      "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
      "xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\" "
      "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
      "<office:automatic-styles>"
      "<number:date-style style:name=\"NDate\"><number:day number:style=\"long\"/><number:text>/</number:text>"
      "<number:month number:style=\"long\"/><number:text>/</number:text><number:year number:style=\"long\"/></number:date-style>"
      "<number:text-style style:name=\"NTexte\"><number:text-content/></number:text-style>";
  x += "<style:style style:name=\"coD\" style:family=\"table-column\"><style:table-column-properties "
       "style:column-width=\"" + Format("%.2fpt", LargeurPoints(8.43)) + "\"/></style:style>";
  for (const auto& [c, l] : LargeursClasseur)
    x += "<style:style style:name=\"co" + std::to_string(c) + "\" style:family=\"table-column\"><style:table-column-properties "
         "style:column-width=\"" + Format("%.2fpt", LargeurPoints(l)) + "\"/></style:style>";
  for (const auto& [r, h] : HauteursClasseur)
    x += "<style:style style:name=\"ro" + std::to_string(r) + "\" style:family=\"table-row\"><style:table-row-properties "
         "style:row-height=\"" + Format("%.2fpt", h) + "\" style:use-optimal-row-height=\"false\"/></style:style>";
  for (size_t i = 0; i < FStyles.size(); ++i) {
    const TStyleClasseur& s = FStyles[i];
    x += "<style:style style:name=\"ce" + std::to_string(i) + "\" style:family=\"table-cell\" style:parent-style-name=\"Default\"";
    if (s.Date) x += " style:data-style-name=\"NDate\"";
    if (s.Texte) x += " style:data-style-name=\"NTexte\"";
    x += "><style:table-cell-properties style:vertical-align=\"middle\"";
    if (s.Renvoi) x += " fo:wrap-option=\"wrap\"";
    if (!s.Fond.empty()) x += " fo:background-color=\"" + CouleurRVB(s.Fond.c_str()) + "\"";
    if (s.Bordure) x += " fo:border=\"0.74pt solid #000000\"";
    if (s.BordDroit) x += " fo:border-right=\"0.74pt solid " + CouleurRVB("066135200") + "\"";
    if (s.BordBas) x += " fo:border-bottom=\"0.74pt solid " + CouleurRVB("066135200") + "\"";
    x += "/><style:paragraph-properties fo:text-align=\"" + std::string(s.Centre ? "center" : "start") + "\"";
    // An indent level is about a character's width.
    if (s.Retrait > 0) x += " fo:margin-left=\"" + std::to_string(s.Retrait * 5) + "pt\"";
    x += "/><style:text-properties fo:color=\"" + CouleurRVB(s.Police.c_str()) + "\" fo:font-size=\"" + Format("%gpt", s.Taille) + "\"";
    if (s.Gras) x += " fo:font-weight=\"bold\"";
    if (s.Italique) x += " fo:font-style=\"italic\"";
    x += "/></style:style>";
  }
  // One rule shared by all cells marked Liste. The quotes are escaped because the condition sits
  // inside an attribute.
  x += "</office:automatic-styles><office:body><office:spreadsheet>"
       "<table:content-validations><table:content-validation table:name=\"typeSortie\" "
       "table:condition=\"of:cell-content-is-in-list(&quot;Vente&quot;;&quot;Mise au rebut&quot;)\" "
       "table:allow-empty-cell=\"true\" table:display-list=\"unsorted\"/></table:content-validations>";
  for (const TFeuilleEcrite& f : Feuilles) x += f.Ecrire(LargeursClasseur);
  return x + "</office:spreadsheet></office:body></office:document>\n";
}

// The import keeps just the first letter of this text as the kind, so each wording must go on
// starting with its code: V, M or R. Another code, or none, gives an empty cell.
std::string TexteSortieClasseur(const std::string& Type) {
  if (Type == "V") return "Vente";
  if (Type == "M") return "Mise au rebut";
  if (Type == "R") return "Retour patrimoine privé";
  return {};
}

// ---- Reading ---------------------------------------------------------------------------------------------------

bool NommeXml(const xmlNode* N, const char* Nom) {
  // libxml2 keeps a declared namespace prefix apart from the name, so "table-row" matches
  // table:table-row.
  return N->type == XML_ELEMENT_NODE && xmlStrcmp(N->name, reinterpret_cast<const xmlChar*>(Nom)) == 0;
}

std::string AttributXml(const xmlNode* N, const char* Nom) {
  for (const xmlAttr* a = N->properties; a != nullptr; a = a->next)
    if (xmlStrcmp(a->name, reinterpret_cast<const xmlChar*>(Nom)) == 0 && a->children != nullptr && a->children->content != nullptr)
      return reinterpret_cast<const char*>(a->children->content);
  return {};
}

// A count that is absent, unreadable or below 1 reads as 1, so callers can loop on it without
// further tests.
int Repetition(const xmlNode* N, const char* Nom) {
  int32_t n = 1;
  if (!TryStrToInt(AttributXml(N, Nom), n) || n < 1) n = 1;
  return n;
}

// A paragraph's text: its spans, its runs of blanks, its tabs and line breaks.
void TexteParagraphe(const xmlNode* N, std::string& Texte) {
  for (const xmlNode* e = N->children; e != nullptr; e = e->next) {
    if (e->type == XML_TEXT_NODE && e->content != nullptr) {
      Texte += reinterpret_cast<const char*>(e->content);
    } else if (NommeXml(e, "s")) {
      // Capped so that one element with a huge count cannot fill the memory.
      Texte.append(static_cast<size_t>(std::min(Repetition(e, "c"), 1000)), ' ');
    } else if (NommeXml(e, "tab")) {
      Texte += '\t';
    } else if (NommeXml(e, "line-break")) {
      Texte += '\n';
    } else if (e->type == XML_ELEMENT_NODE) {
      TexteParagraphe(e, Texte);
    }
  }
}

std::string TexteCellule(const xmlNode* C) {
  // A date is read as the day it holds, whatever format shows it.
  const std::string date = AttributXml(C, "date-value");
  int32_t a = 0, m = 0, j = 0;
  // sscanf stops after the day, so a time part is ignored: 2024-03-05T08:30:00 reads as
  // 05/03/2024. A date that does not exist falls back on the text shown.
  if (date.size() >= 10 && std::sscanf(date.c_str(), "%4d-%2d-%2d", &a, &m, &j) == 3 && KELDateHeure::VerifDate(a, m, j))
    return Format("%02d/%02d/%04d", j, m, a);
  std::string texte;
  bool premier = true;
  for (const xmlNode* p = C->children; p != nullptr; p = p->next) {
    // Only the cell's own paragraphs count; those of a note attached to the cell lie deeper and
    // stay out.
    if (!NommeXml(p, "p")) continue;
    if (!premier) texte += '\n';
    premier = false;
    TexteParagraphe(p, texte);
  }
  return texte;
}

// The sheet's rows beyond this many are not read: the layout's are far fewer.
constexpr size_t LignesLues = 100000;
// Covers the 17 columns of the layout. The cut matters because a last blank cell may repeat up to
// the sheet's right edge.
constexpr size_t ColonnesLues = 26;

// Repeated and covered cells are written out one by one so that an index stays a true column
// number. Trailing blanks are then dropped, which makes a blank row an empty vector, the sign the
// callers test.
void LireLigne(const xmlNode* Ligne, std::vector<std::string>& Cellules) {
  for (const xmlNode* c = Ligne->children; c != nullptr; c = c->next) {
    if (!NommeXml(c, "table-cell") && !NommeXml(c, "covered-table-cell")) continue;
    const std::string texte = TexteCellule(c);
    for (int k = Repetition(c, "number-columns-repeated"); k > 0 && Cellules.size() < ColonnesLues; --k) Cellules.push_back(texte);
  }
  while (!Cellules.empty() && Cellules.back().empty()) Cellules.pop_back();
}

// Row groups and header rows are followed into the same grid, so positions match the sheet's row
// numbers. The row limit is tested in both loops because a single element can stand for a very
// long run of repeated rows.
void LireLignes(const xmlNode* Parent, TFeuilleClasseur& F) {
  for (const xmlNode* r = Parent->children; r != nullptr && F.Cellules.size() < LignesLues; r = r->next) {
    if (NommeXml(r, "table-row")) {
      std::vector<std::string> cellules;
      LireLigne(r, cellules);
      for (int k = Repetition(r, "number-rows-repeated"); k > 0 && F.Cellules.size() < LignesLues; --k) {
        // A run of empty rows at the end of a sheet is its unused part.
        if (cellules.empty() && r->next == nullptr) break;
        F.Cellules.push_back(cellules);
      }
    } else if (NommeXml(r, "table-rows") || NommeXml(r, "table-header-rows") || NommeXml(r, "table-row-group")) {
      LireLignes(r, F);
    }
  }
}

// Sheets are collected in document order, which matters since the import pairs them by position. A
// table's inside is not searched for further tables.
void ChercherFeuilles(const xmlNode* N, std::vector<TFeuilleClasseur>& Feuilles) {
  for (const xmlNode* e = N->children; e != nullptr; e = e->next) {
    if (NommeXml(e, "table")) {
      TFeuilleClasseur f;
      f.Nom = AttributXml(e, "name");
      LireLignes(e, f);
      while (!f.Cellules.empty() && f.Cellules.back().empty()) f.Cellules.pop_back();
      Feuilles.push_back(std::move(f));
    } else if (e->type == XML_ELEMENT_NODE) {
      ChercherFeuilles(e, Feuilles);
    }
  }
}

// An amount as the sheet shows it (grouped by blanks, decimal comma or point); false when it is none.
bool LireMontantClasseur(std::string T, Currency& Valeur) {
  // Removes the no-break space and the narrow no-break space, both as UTF-8 bytes, and the plain
  // space. With the point then turned into a comma, 1 234.50 is passed on as 1234,50.
  for (const char* blanc : {"\xC2\xA0", "\xE2\x80\xAF", " "})
    for (size_t p; (p = T.find(blanc)) != std::string::npos;) T.erase(p, std::char_traits<char>::length(blanc));
  std::replace(T.begin(), T.end(), '.', ',');
  if (T.empty()) {
    Valeur = Currency();
    return true;
  }
  return TryStrToCurr(T, Valeur);
}

}  // namespace

// Valid from 1 to 702: 1 gives A, 27 gives AA, 702 gives ZZ.
std::string LettreColonne(int Numero) {
  const auto lettre = [](int N) { return std::string(1, static_cast<char>('A' + N - 1)); };
  if (Numero <= 26) return lettre(Numero);
  // A multiple of 26 ends in Z and takes one off the first letter: 52 gives AZ, where the general
  // rule would ask for a letter number 0.
  if (Numero % 26 == 0) return lettre(Numero / 26 - 1) + "Z";
  return lettre(Numero / 26) + lettre(Numero % 26);
}

TEntetesClasseur LireEntetesClasseur() {
  TEntetesClasseur e;
  const TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  e.Cabinet = {c.CAB_RS, JoindreClasseur(c.CAB_NUM_VOIE, c.CAB_NAT_VOIE), JoindreClasseur(c.CAB_CPLT, c.CAB_HAMEAU),
               JoindreClasseur(c.CAB_POSTAL, c.CAB_BUREAU)};
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN",
      "SELECT DOS_TITRE, DOS_RS, DOS_PRENOM, DOS_NUM_VOIE, DOS_NAT_VOIE, DOS_CPLT, DOS_HAMEAU, DOS_POSTAL, DOS_BUREAU "
      "FROM DOSSIER WHERE DOS_CODE = :DOS AND CAB_CODE = :CAB",
      false);
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->Open();
  // Without a matching DOSSIER row the file's address block keeps its initial value, and the title
  // and exercise end are still filled.
  if (!q->IsEmpty()) {
    const auto v = [&q](const char* C) { return Trim(q->FieldByName(C).AsString()); };
    e.Dossier = {JoindreClasseur(JoindreClasseur(v("DOS_TITRE"), v("DOS_RS")), v("DOS_PRENOM")), JoindreClasseur(v("DOS_NUM_VOIE"), v("DOS_NAT_VOIE")),
                 JoindreClasseur(v("DOS_CPLT"), v("DOS_HAMEAU")), JoindreClasseur(v("DOS_POSTAL"), v("DOS_BUREAU"))};
  }
  std::string dossier = RepertoireDossierEnCours();
  std::replace(dossier.begin(), dossier.end(), ' ', '-');
  e.Titre = dossier + " " + NomDossier();
  e.FinExercice = FinExercice();
  return e;
}

std::string ClasseurAnnotationsODS(const std::vector<TLigneAnnotation>& Lignes, const TEntetesClasseur& E) {
  // Sorting pointers leaves the caller's lines in their own order and copies none of them.
  std::vector<const TLigneAnnotation*> lignes;
  for (const TLigneAnnotation& l : Lignes) lignes.push_back(&l);
  std::stable_sort(lignes.begin(), lignes.end(), [](const TLigneAnnotation* A, const TLigneAnnotation* B) {
    // Accounts must stand together, since a heading row is written whenever the account changes
    // from the line before. The number then brings an asset's disposals side by side, in the order
    // they were given.
    return std::tie(A->Npci, A->ImNum) < std::tie(B->Npci, B->ImNum);
  });
  TClasseurEcrit classeur;
  TStyleClasseur cabinet{.Fond = "221235247", .Police = "068084106", .Taille = 12, .Italique = true, .Retrait = 2};
  TStyleClasseur dossier{.Fond = "255255255", .Police = "066135200", .Taille = 12, .Italique = true, .BordDroit = true, .Retrait = 2};
  TStyleClasseur titre{.Fond = "242242242", .Police = "066135200", .Gras = true, .Bordure = true, .Centre = true};
  TStyleClasseur exercice{.Police = "066135200", .Gras = true};
  // The column heads hold line breaks.
  TStyleClasseur tete{.Fond = "255228189", .Police = "000000000", .Gras = true, .Bordure = true, .Renvoi = true, .Retrait = 2};
  TStyleClasseur compte{.Fond = "221235247", .Police = "066135200", .Gras = true, .Bordure = true, .Retrait = 2};
  TStyleClasseur immo{.Police = "099099099", .Bordure = true, .Retrait = 2};
  TStyleClasseur cache{.Police = "255255255"};
  std::vector<TFeuilleEcrite> feuilles;
  // Each prefix maps to an index, not a reference, because adding a sheet can move the ones
  // already in feuilles.
  std::map<std::string, size_t> parPrefixe;
  std::map<size_t, int> ligneCourante;
  std::map<size_t, std::string> resteCourant;
  for (const TLigneAnnotation* l : lignes) {
    // Account 21830000 goes to sheet 218 with the rest 30000. The rest stops at six characters, so
    // accounts alike in their first nine share one heading.
    const std::string prefixe = l->Npci.substr(0, 3), reste = l->Npci.size() > 3 ? l->Npci.substr(3, 6) : std::string();
    auto p = parPrefixe.find(prefixe);
    if (p == parPrefixe.end()) {
      p = parPrefixe.emplace(prefixe, feuilles.size()).first;
      TFeuilleEcrite& f = feuilles.emplace_back(prefixe);
      for (const auto& [r, h] : HauteursClasseur) f.Hauteur(r, h);
      for (int r = 1; r <= 4; ++r) {
        TStyleClasseur sc = cabinet, sd = dossier;
        sc.Gras = sd.Gras = r == 1;
        sc.Taille = sd.Taille = r == 1 ? 14 : 12;
        sd.BordBas = r == 4;
        f.Fusionner(r, 2, 8, E.Cabinet[static_cast<size_t>(r - 1)], classeur.Style(sc));
        f.Fusionner(r, 9, 15, E.Dossier[static_cast<size_t>(r - 1)], classeur.Style(sd));
      }
      f.Fusionner(6, 6, 11, E.Titre, classeur.Style(titre));
      f.Cellule(7, 2) = TCelluleClasseur{.Texte = "Exercice:", .Style = classeur.Style(exercice)};
      f.Cellule(7, 3) = TCelluleClasseur{.Texte = KELFormater::Date(E.FinExercice), .Style = classeur.Style(exercice)};
      TStyleClasseur tete1 = tete;
      tete1.Retrait = 1;
      const int s2 = classeur.Style(tete), s1 = classeur.Style(tete1);
      f.Cellule(10, 2) = TCelluleClasseur{.Texte = "Date\nd'acquisition", .Style = s2};
      f.Cellule(10, 3) = TCelluleClasseur{.Texte = "N°\nimmobilisation", .Style = s2};
      f.Fusionner(10, 4, 6, "Désignation", s2);
      f.Cellule(10, 7) = TCelluleClasseur{.Texte = "Quantité", .Style = s2};
      const char* const titres1[] = {"Valeur\nd'entrée", "VNC", "Quantité\nsortie", "Date de\nsortie", "Type de sortie", "Prix de vente"};
      for (int c = 8; c <= 13; ++c) f.Cellule(10, c) = TCelluleClasseur{.Texte = titres1[c - 8], .Style = s1};
      f.Fusionner(10, 14, 16, "Annotation", s1);
      // The first row for lines; ImporterClasseurAnnotations starts reading at the same number.
      ligneCourante[p->second] = 11;
      // A starting mark that is not empty, so that an account of three characters or fewer, whose
      // rest is empty, still gets its heading on a new sheet.
      resteCourant[p->second] = "\x01";
    }
    const size_t n = p->second;
    TFeuilleEcrite& f = feuilles[n];
    int& r = ligneCourante[n];
    if (reste != resteCourant[n]) {
      // The degree sign in this text is how the import recognises a heading and skips it.
      f.Fusionner(r, 2, 3, "Compte n°" + l->Npci, classeur.Style(compte));
      ++r;
    }
    const int si = classeur.Style(immo);
    TStyleClasseur texte = immo, date = immo;
    texte.Texte = true, date.Date = true;
    f.Cellule(r, 2) = TCelluleClasseur{.Date = l->Date, .Style = classeur.Style(date)};
    f.Cellule(r, 3) = TCelluleClasseur{.Texte = l->ImNum, .Style = classeur.Style(texte)};
    f.Fusionner(r, 4, 6, l->Lib, si);
    f.Cellule(r, 7) = TCelluleClasseur{.Texte = MontantClasseur(l->Qte), .Style = si};
    f.Cellule(r, 8) = TCelluleClasseur{.Texte = MontantClasseur(l->Val), .Style = si};
    f.Cellule(r, 9) = TCelluleClasseur{.Texte = MontantClasseur(l->Vnc), .Style = si};
    f.Cellule(r, 10) = TCelluleClasseur{.Texte = MontantClasseur(l->DejCed), .Style = si};
    f.Cellule(r, 11) = TCelluleClasseur{.Date = l->CeDate, .Style = classeur.Style(date)};
    f.Cellule(r, 12) = TCelluleClasseur{.Texte = TexteSortieClasseur(l->TypeCession), .Style = si, .Liste = true};
    f.Cellule(r, 13) = TCelluleClasseur{.Texte = MontantClasseur(l->ValVent), .Style = si};
    f.Fusionner(r, 14, 16, l->Annotation, si);
    // The account inside the merged annotation cells, not shown.
    f.Cellule(r, 15).Texte = l->Npci;
    // Written in white, this number lets the import find the stored disposal again. It stays empty
    // for a line without one.
    f.Cellule(r, 17) = TCelluleClasseur{.Texte = l->CeNum != 0 ? std::to_string(l->CeNum) : std::string(), .Style = classeur.Style(cache)};
    resteCourant[n] = reste;
    ++r;
  }
  return classeur.Ecrire(feuilles);
}

// A position outside the grid reads as blank. The import depends on it, since trailing blank cells
// and rows were dropped on reading.
std::string TFeuilleClasseur::Texte(int Ligne, int Colonne) const {
  if (Ligne < 1 || Ligne > static_cast<int>(Cellules.size())) return {};
  const auto& l = Cellules[static_cast<size_t>(Ligne - 1)];
  return Colonne >= 1 && Colonne <= static_cast<int>(l.size()) ? l[static_cast<size_t>(Colonne - 1)] : std::string();
}

std::vector<TFeuilleClasseur> LireClasseurODS(const std::string& Texte) {
  // No network, no entity expansion, no DTD loading: the file is the user's.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(Texte.data(), static_cast<int>(Texte.size()), "classeur.fods", "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE),
      &xmlFreeDoc);
  // Text that is not well-formed XML gives a null document, and both that and a foreign root end
  // in the same exception. A zipped .ods is refused too, as just the flat form is read.
  const xmlNode* racine = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
  if (racine == nullptr || !NommeXml(racine, "document")) throw EKELException("LireClasseurODS", "Classeur illisible !");
  std::vector<TFeuilleClasseur> feuilles;
  ChercherFeuilles(racine, feuilles);
  return feuilles;
}

// Goes through the sheets row by row. A bad row adds a message to Erreurs and is skipped whole,
// annotation included, while the rows before it stay posted. True means that the end was reached,
// not that every row was taken, so the caller must look at Erreurs as well.
bool ImporterClasseurAnnotations(std::vector<TLigneAnnotation>& Lignes, const std::vector<size_t>& Visibles,
                                 const std::vector<TFeuilleClasseur>& Feuilles, TDateTime FinExercice,
                                 const TPosterLigneImport& Poster, std::vector<std::string>& Erreurs) {
  std::set<std::string> prefixes;
  for (size_t i : Visibles)
    if (i < Lignes.size()) prefixes.insert(Lignes[i].Npci.substr(0, 3));
  // The visible lines decide how many sheets are read, and sheets are taken from the first on, not
  // by name: visible accounts in 215 and 218 mean the first two sheets.
  const size_t n = std::min(prefixes.size(), Feuilles.size());
  std::string derniere;
  for (size_t s = 0; s < n; ++s) {
    const TFeuilleClasseur& f = Feuilles[s];
    // Stops at the first row blank in both column 2 and column 10, so lines below such a gap are
    // not read.
    for (int r = 11; !f.Texte(r, 2).empty() || !f.Texte(r, 10).empty(); ++r) {
      // These variables bear the sheet's column letters: b is column 2, j column 10, q column 17.
      const std::string b = f.Texte(r, 2), j = Trim(f.Texte(r, 10)), q = Trim(f.Texte(r, 17));
      if (b.find("°") != std::string::npos) continue;
      if (b.find('/') == std::string::npos && j.empty()) continue;
      const std::string num = Trim(f.Texte(r, 3)), k = Trim(f.Texte(r, 11)), l = Trim(f.Texte(r, 12)), m = Trim(f.Texte(r, 13));
      int32_t ceNum = 0;
      const bool avecCession = !q.empty() && TryStrToInt(q, ceNum) && ceNum != 0;
      // The row's line: the asset's line of the row's disposal, else its first line; without an asset
      // number, the line of the row's disposal among the last asset's.
      const auto trouver = [&Lignes](const std::string& Num, int32_t CeNum) {
        auto i = std::find_if(Lignes.begin(), Lignes.end(), [&](const TLigneAnnotation& L) { return L.ImNum == Num && L.CeNum == CeNum; });
        return i;
      };
      auto ligne = Lignes.end();
      bool suite = false;
      if (!num.empty()) {
        if (avecCession) ligne = trouver(num, ceNum);
        if (ligne == Lignes.end())
          ligne = std::find_if(Lignes.begin(), Lignes.end(), [&num](const TLigneAnnotation& L) { return L.ImNum == num; });
      }
      // suite marks a row read as a further disposal of the last asset, which changes below what a
      // blank amount means and leaves its annotation cell unread.
      if (ligne == Lignes.end() && avecCession && !derniere.empty()) ligne = trouver(derniere, ceNum), suite = true;
      if (ligne == Lignes.end()) {
        Erreurs.push_back("L'immobilisation n°" + num + " n'a pas été ajoutée car elle n'existe pas");
        continue;
      }
      // A copy, so that a refused row leaves the line as it was and the fields not in the sheet
      // carry over to Poster.
      TLigneAnnotation saisie = *ligne;
      // The exit date.
      if (!k.empty()) {
        if (!KELDateHeure::VerifDate(k)) {
          Erreurs.push_back(" L'immobilisation n° " + saisie.ImNum + " a une date de sortie incorrecte. Le format doit être JJ/MM/AAAA.");
          continue;
        }
        const TDateTime d = StrToDate(k);
        if (d < saisie.Date) {
          Erreurs.push_back(" L'immobilisation n° " + saisie.ImNum + " a une date saisie antérieure à la date d'acquisition de l'immobilisation.");
          continue;
        }
        // The end is cut to a whole day like the date typed, so an exit on the last day of the
        // exercise is accepted.
        if (d > std::floor(FinExercice)) {
          Erreurs.push_back(" L'immobilisation n° " + saisie.ImNum + " a une date saisie postérieure à la date de fin d'exercice.");
          continue;
        }
      }
      Currency qte, prix;
      if (!LireMontantClasseur(j, qte) || !LireMontantClasseur(m, prix)) {
        Erreurs.push_back(" L'immobilisation n° " + saisie.ImNum + " a un montant illisible.");
        continue;
      }
      // On the asset's own row a blank quantity means 0 and replaces the stored one; on a further
      // row it leaves the stored quantity. The price follows the same rule.
      if (!suite || qte != Currency()) saisie.DejCed = qte;
      saisie.CeDate = k.empty() ? 0 : StrToDate(k);
      saisie.TypeCession = l.empty() ? std::string() : l.substr(0, 1);
      if (!suite || prix != Currency()) saisie.ValVent = prix;
      const size_t index = static_cast<size_t>(ligne - Lignes.begin());
      // False from Poster ends the import at once; lines already posted stay as they are.
      if (!Poster(index, saisie)) return false;
      if (!suite) {
        // Column 14 is the first of the merged annotation cells; the hidden account in column 15
        // is not part of the text.
        const std::string annotation = f.Texte(r, 14);
        if (annotation != Lignes[index].Annotation) AnnoterImmo(Lignes, saisie.ImNum, annotation);
        // Remembered for the rows that follow without an asset number, even on the next sheet.
        derniere = saisie.ImNum;
      }
    }
  }
  return true;
}

}  // namespace kel
