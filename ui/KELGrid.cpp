/*
 * Turns the rows of a dataset into tab-separated text and carries such text to a spreadsheet
 * through the clipboard; small functions without state settle the title arrows and the Tab rule of
 * amount cells. TexteCopieGrille chooses the columns, moves the dataset's cursor from row to row
 * and cleans each value with ValeurCopieChamp, so that tabs and line ends in the result are only
 * separators. ExporterTexteVersTableur relies on that when it splits lines and counts columns. The
 * spreadsheet in force is one pointer shared by the whole program, without a lock; until
 * DefinirTableur sets it, an export throws at its first step.
 */
#include "ui/KELGrid.h"

#include <algorithm>
#include <string_view>

#include "data/memtable/Fields.h"
#include "foundation/KELFormater.h"
#include "foundation/log/U_KELException.h"
#include "foundation/Conversions.h"
#include "ui/PressePapier.h"

namespace kel {

namespace {

// The local spreadsheet: none on this system.
class TTableurAbsent : public ITableur {
public:
  void Demarrer() override { throw Exception("Aucun tableur n'est disponible sur ce poste."); }
  void Coller(int, int, int) override { Demarrer(); }
  void Afficher() override { Demarrer(); }
};

// A local static is built on the first call, so installing a spreadsheet does not depend on the
// initialisation order of other globals.
std::shared_ptr<ITableur>& TableurInstalle() {
  static std::shared_ptr<ITableur> tableur;
  return tableur;
}

}  // namespace

std::optional<TTitreTrie> TitreTrieDataGrid(const std::string& Caption) {
  if (Caption.empty()) return std::nullopt;
  const char marque = Caption.back();
  if (marque != '>' && marque != '<') return std::nullopt;
  // Only the last character is removed, then the blanks around the rest: "Nom >" gives "Nom" and
  // image 0. A caption made of the marker alone gives an empty title, still with an image.
  return TTitreTrie{Trim(Caption.substr(0, Caption.size() - 1)), marque == '>' ? 0 : 1};
}

int ImageTriStringGrid(const std::string& SensTri) { return SensTri == ">" ? 0 : 1; }

TPlacementImageTitre PlacerImageTitre(int Gauche, int Droite, const std::string& Titre, int LargeurTitre,
                                      int LargeurImage, int NumImage, TAlignementTitre Alignement,
                                      bool ColTitreEnCours) {
  TPlacementImageTitre r;
  const int largeur = Droite - Gauche;
  // A title 40 wide needs 58 pixels in the column being sorted and 62 in the others. A blank title
  // skips the test, so its image is placed however narrow the column is.
  if (!Trim(Titre).empty() && largeur < LargeurTitre + 18 + (ColTitreEnCours ? 0 : 4)) return r;
  r.Dessiner = true;
  r.RedessinerTitre = !Titre.empty() && (Titre.back() == '>' || Titre.back() == '<');
  if (NumImage >= 0) {
    // With Gauche = 10, Droite = 110, a title of 40 and an image of 16, the left edge falls at 54,
    // 94 or 84 for left, right and centre.
    switch (Alignement) {
      case TAlignementTitre::Gauche: r.XImage = Gauche + LargeurTitre + 4; break;
      case TAlignementTitre::Droite: r.XImage = Droite - LargeurImage; break;
      case TAlignementTitre::Centre: r.XImage = Gauche + largeur / 2 + LargeurTitre / 2 + 4; break;
    }
  }
  return r;
}

std::string ValeurCopieChamp(TField& Champ) {
  std::string v;
  switch (Champ.DataType()) {
    case ftBoolean: v = Champ.IsNull() ? "" : (Champ.AsBoolean() ? "O" : "N"); break;
    case ftDateTime: case ftDate:
      v = Champ.Text();
      // The test is on the displayed text, so it matches only when the field shows the bare date
      // in this layout. That day is the zero of TDateTime, which stands for no date.
      if (v == "30/12/1899") v.clear();
      break;
    case ftCurrency: v = Champ.IsNull() ? "" : KELFormater::Nombre(Champ.AsCurrency(), ktcMonnetaire); break;
    default: v = Champ.Text(); break;
  }
  std::string r;
  r.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const char c = v[i];
    // A line break (CR LF, or LF or CR alone as this system's editors write it) keeps the value on its line.
    if (c == '\r' && i + 1 < v.size() && v[i + 1] == '\n') {
      r += ' ';
      // Skips the LF of the pair, so "A\r\nB" becomes "A B" with one blank and not two.
      ++i;
    } else if (c == '\t' || c == '\n' || c == '\r') {
      r += ' ';
    } else if (c != '"') {
      r += c;
    }
  }
  return r;
}

std::string TexteCopieGrille(const TGrilleDonnees& Grille, bool CurseurStatic) {
  if (!Grille.DataSource || !Grille.DataSource->DataSet()) return "";
  TMemTable& t = *Grille.DataSource->DataSet();
  std::vector<TField*> champs;
  std::vector<std::string> titres;
  for (int i = 0; i < t.FieldCount(); ++i) {
    TField& f = *t.Fields()[i];
    // The fields drive the loop, so moving columns in the grid does not change the order copied. A
    // field shown by two visible columns is copied once, with the title of the first.
    const auto c = std::find_if(Grille.Colonnes.begin(), Grille.Colonnes.end(), [&](const TColonneGrille& x) {
      return x.Visible && x.FieldName == f.FieldName();
    });
    if (c == Grille.Colonnes.end()) continue;
    champs.push_back(&f);
    titres.push_back(c->Titre.empty() ? f.DisplayLabel() : c->Titre);
  }
  std::string texte;
  if (Grille.Titres) {
    for (size_t i = 0; i < titres.size(); ++i) texte += (i ? "\t" : "") + titres[i];
    texte += "\r\n";
  }
  // Writes the row under the cursor; the caller must position the dataset first.
  auto ligne = [&] {
    for (size_t i = 0; i < champs.size(); ++i) texte += (i ? "\t" : "") + ValeurCopieChamp(*champs[i]);
    texte += "\r\n";
  };
  TBookmark retour;
  // The bookmark has to be taken before the loops move the cursor.
  if (CurseurStatic) {
    retour = t.GetBookmark();
    t.DisableControls();
  }
  try {
    // One selected row counts as no selection: the whole dataset is then copied. Two or more
    // restrict the copy to those rows, in the order of the list.
    if (Grille.MultiSelection && Grille.LignesSelectionnees.size() > 1) {
      for (const TBookmark& b : Grille.LignesSelectionnees) {
        // A row that has gone since it was selected is skipped instead of stopping the copy.
        if (!t.BookmarkValid(b)) continue;
        t.GotoBookmark(b);
        ligne();
      }
    } else {
      for (t.First(); !t.Eof(); t.Next()) ligne();
    }
  } catch (...) {
    // Each DisableControls needs its EnableControls, even when reading a field throws; otherwise
    // the attached controls would stay disabled.
    if (CurseurStatic) t.EnableControls();
    throw;
  }
  if (CurseurStatic) {
    t.EnableControls();
    if (!retour.EstVide() && t.BookmarkValid(retour)) t.GotoBookmark(retour);
  }
  std::erase(texte, '\0');
  return texte;
}

void CopierDBGridDansClipBoard(const TGrilleDonnees& Grille, bool CurseurStatic) {
  // Tested here as well because TexteCopieGrille would return an empty text, and writing that
  // would wipe what the clipboard holds.
  if (!Grille.DataSource || !Grille.DataSource->DataSet()) return;
  KELPressePapier::DefinirTexte(TexteCopieGrille(Grille, CurseurStatic));
}

ITableur& Tableur() {
  static TTableurAbsent absent;
  // The reference stays good only while the installed object lives, so the spreadsheet must not be
  // replaced during an export.
  return TableurInstalle() ? *TableurInstalle() : absent;
}

void DefinirTableur(std::shared_ptr<ITableur> Valeur) { TableurInstalle() = std::move(Valeur); }

void ExporterTexteVersTableur(const std::string& Texte) {
  // The lines of the text, each without its CR LF (a last line without one counts too).
  std::vector<std::string_view> lignes;
  const std::string_view texte(Texte);
  // A final line end does not open another line: "a\r\nb\r\n" gives two lines. Empty lines in
  // between are kept, so the rows stay in step. The views point into Texte and copy nothing.
  for (size_t debut = 0; debut < texte.size();) {
    size_t fin = texte.find('\n', debut);
    if (fin == std::string_view::npos) fin = texte.size();
    std::string_view l = texte.substr(debut, fin - debut);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    lignes.push_back(l);
    debut = fin + 1;
  }
  // The clipboard is emptied once the program is there: without it the operator keeps the copy.
  ITableur& tableur = Tableur();
  tableur.Demarrer();
  KELPressePapier::DefinirTexte("");
  // The first line alone sets the width of every block: two tabs mean three columns.
  const int colonnes = lignes.empty() ? 0 : static_cast<int>(std::count(lignes[0].begin(), lignes[0].end(), '\t')) + 1;
  std::string bloc;
  int ligneLibre = 1, dansBloc = 0;
  for (size_t i = 0; i < lignes.size(); ++i) {
    bloc.append(lignes[i]).append("\r\n");
    ++dansBloc;
    // The second test flushes the last, shorter block. With 600000 lines the pastes cover rows 1
    // to 250000, 250001 to 500000 and 500001 to 600000.
    if ((i + 1) % LignesParCollageTableur == 0 || i + 1 == lignes.size()) {
      KELPressePapier::DefinirTexte(bloc);
      tableur.Coller(ligneLibre, ligneLibre + dansBloc - 1, colonnes);
      ligneLibre += dansBloc;
      dansBloc = 0;
      bloc.clear();
      KELPressePapier::DefinirTexte("");
    }
  }
  tableur.Afficher();
}

bool EstChampNumerique(TFieldType Type) {
  switch (Type) {
    case ftSmallint: case ftWord: case ftInteger: case ftAutoInc: case ftLargeint: case ftFloat: case ftCurrency:
      return true;
    default: return false;
  }
}

TTabMontant RegleTabMontant(TFieldType Type, const std::string& TexteEditeur) {
  TTabMontant r;
  // The comparison is exact, so "-5" or "- " is left alone. TexteEditeur and ZeroMonetaire mean
  // something only when Applique is true, since an empty text is also the answer for "-".
  if (!EstChampNumerique(Type) || (TexteEditeur != "-" && TexteEditeur != ",")) return r;
  r.Applique = true;
  r.TexteEditeur = TexteEditeur == "," ? "0," : "";
  r.ZeroMonetaire = Type == ftFloat || Type == ftCurrency;
  return r;
}

}  // namespace kel
