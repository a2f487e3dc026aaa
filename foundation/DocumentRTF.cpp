// Rich-text document, its reader and its writer (see DocumentRTF.h).
#include "foundation/DocumentRTF.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "foundation/LecteurRTF.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {

// U+2028 carries a forced line break inside a run of text: the reader stores it for "\line" and
// the writer turns it back into "\line", so the break never splits the paragraph.
constexpr char32_t SeparateurLigneDoc = 0x2028;

// Says where the text of the current group goes. A nested group inherits it, because opening a
// group copies the whole state.
enum class TDestDoc { Texte, Polices, Couleurs, Ignoree, SignetDebut, SignetFin, ChampInstruction, ChampResultat,
                      Image, TableListes, SubstitutionsListes, NumerotationAncienne };

// Formatting scoped by braces: copied at "{" and dropped at "}". The font stays a number here and
// becomes a name only when text is added.
struct TEtatDoc {
  TFormatCaractereRTF Format;
  int32_t Police = 0;
  TDestDoc Dest = TDestDoc::Texte;
  int Uc = 1;
};

// A field being read: its group's depth, its instruction and its result.
struct TChampEnCours {
  // Size of the state stack with the field's own group on it. FinGroupe compares it with the size
  // before popping to know that this very group is closing.
  size_t Profondeur = 0;
  std::string Instruction;
  std::string Resultat;
  TFormatCaractereRTF Format;
  // Set by the first piece of result text, whose format then stands for the whole result.
  bool AFormat = false;
};

// Trims spaces and tabs only; a string made of nothing else gives an empty one.
std::string Rogner(const std::string& s) {
  size_t d = s.find_first_not_of(" \t");
  if (d == std::string::npos) return {};
  size_t f = s.find_last_not_of(" \t");
  return s.substr(d, f - d + 1);
}

bool EstSoulignement(const std::string& m) {
  return m == "ul" || m == "uld" || m == "uldash" || m == "uldashd" || m == "uldashdd" || m == "uldb" ||
         m == "ulth" || m == "ulw" || m == "ulwave" || m == "ulhwave" || m == "ulldash" || m == "ulthd";
}

// Groups whose content is dropped even without a leading "\*". Skipping "pntext" and "listtext"
// keeps the ready-made bullet or number out of the text, since the list kind is read from "\pn" or
// "\ls"; skipping "nonshppict" avoids a second copy of a picture already given in "\shppict".
bool EstDestinationIgnoree(const std::string& m) {
  static const char* const noms[] = {"info", "stylesheet", "header", "footer", "headerl", "headerr", "headerf",
                                     "footerl", "footerr", "footerf", "object", "pntext", "listtext", "revtbl",
                                     "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
                                     "latentstyles", "datastore", "filetbl", "nonshppict", "footnote",
                                     "annotation", "atnid", "atnauthor", "fldtype", "txe", "xe", "tc"};
  for (const char* n : noms)
    if (m == n) return true;
  return false;
}

// Turns the tokens of one text into a document. An object serves for a single reading: its tables
// and pending state are not reset, and the result is moved out at the end.
class TLecteurDocument {
public:
  TDocumentRTF Lire(std::string_view Texte);

private:
  TDocumentRTF FDoc;
  // The bottom state stays on the stack for the whole reading, so Etat() can always take the last
  // element.
  std::vector<TEtatDoc> FPile{TEtatDoc{}};
  std::map<int32_t, std::string> FPolices;
  // Colours as 0xRRGGBB, or -1 for an entry without components. The "\cf" number is the index in
  // this list.
  std::vector<int32_t> FCouleurs;
  int32_t FPoliceDefaut = 0;
  int32_t FPoliceLue = 0;
  std::string FNomPolice;
  int32_t FRouge = 0, FVert = 0, FBleu = 0;
  // Tells black from automatic: "\red0\green0\blue0;" has components and gives 0, a lone ";" has
  // none and gives -1.
  bool FComposante = false;
  std::string FTexteDest;  // bookmark name being read
  int FASauter = 0;
  // First half of a surrogate pair waiting for its second half; 0 when none is pending.
  char16_t FSurrogat = 0;
  // Paragraph properties (not scoped by groups, as in the word processors' output).
  TParagrapheRTF FProprietes;
  TTypeTabulationRTF FTypeTabulation = TTypeTabulationRTF::Gauche;  // kind of the next "\tx"
  bool FDansTableau = false;
  // What the border words ("\brdrs", "\brdrw", "\brsp", "\brdrcf", "\brdrnone") that follow describe: a side of
  // the paragraph's borders (1 top, 2 bottom, 3 left, 4 right, 5 between, 6 all four), or 0 for the borders of
  // a cell, a row, a page or characters, which are not the paragraph's.
  int FCoteBordure = 0;
  // Only the segments gather here. The properties are taken from FProprietes when the paragraph
  // ends, so an alignment word placed after the text still counts.
  TParagrapheRTF FParagraphe;
  // Tables: the row definition in force and the cells read since the last row end.
  TLigneTableauRTF FDefLigne;
  TCelluleRTF FDefCellule;
  std::vector<TCelluleRTF> FCellules;
  TCelluleRTF FCellule;
  bool FTableauOuvert = false;  // the last block is a table that the next row continues
  std::vector<TChampEnCours> FChamps;
  // Pictures.
  TSegmentRTF FImage;
  // Stack size at the "\pict" group, or 0 outside a picture; it keeps groups nested in the picture
  // from ending it.
  size_t FProfondeurImage = 0;
  // Lists: the first level's numbering kind of each list, and the lists of the "\ls" numbers.
  std::map<int32_t, int32_t> FNfcListe;
  std::map<int32_t, int32_t> FListeDeLs;
  // -1 means no level of the current list has been read yet; the first level then fills it and
  // later ones are ignored.
  int32_t FNfcEnCours = -1;
  int32_t FListeEnCours = 0;

  TEtatDoc& Etat() { return FPile.back(); }
  // Resolves the font number in three steps: the declared font, else the default font of "\deff",
  // else the name the format already had. It is done for each piece of text, because the font
  // table only has to come before the text that uses it.
  TFormatCaractereRTF FormatCourant() {
    TFormatCaractereRTF f = Etat().Format;
    auto it = FPolices.find(Etat().Police);
    f.Police = it != FPolices.end() ? it->second : (FPolices.count(FPoliceDefaut) ? FPolices[FPoliceDefaut] : f.Police);
    return f;
  }
  void AjouterTexte(const std::string& s);
  void AjouterSegment(TSegmentRTF s);
  void FinParagraphe();
  void FinCellule();
  void FinLigne();
  void MotControle(const TJetonRTF& j, bool premier, bool etoile);
  void FinGroupe();
};

void TLecteurDocument::AjouterSegment(TSegmentRTF s) {
  if (!FChamps.empty()) return;  // a field's content is its result, read apart
  FParagraphe.Segments.push_back(std::move(s));
}

// Sends decoded UTF-8 text to the place the current destination calls for. Destinations without a
// case here lose it.
void TLecteurDocument::AjouterTexte(const std::string& s) {
  if (s.empty()) return;
  TEtatDoc& e = Etat();
  switch (e.Dest) {
    case TDestDoc::Texte:
      break;
    case TDestDoc::ChampResultat:
      if (!FChamps.empty()) {
        if (!FChamps.back().AFormat) {
          FChamps.back().Format = FormatCourant();
          FChamps.back().AFormat = true;
        }
        FChamps.back().Resultat += s;
      }
      return;
    case TDestDoc::ChampInstruction:
      if (!FChamps.empty()) FChamps.back().Instruction += s;
      return;
    case TDestDoc::SignetDebut:
    case TDestDoc::SignetFin:
      FTexteDest += s;
      return;
    default:
      return;
  }
  // Reached with a field open only for text lying in the field's group but outside its instruction
  // and result; it is not document text.
  if (!FChamps.empty()) return;
  TFormatCaractereRTF f = FormatCourant();
  // Neighbouring runs of equal format are joined, so "{\b a}{\b b}" gives one segment "ab". A
  // bookmark, field or picture between them keeps them apart.
  if (!FParagraphe.Segments.empty() && FParagraphe.Segments.back().Type == TTypeSegmentRTF::Texte &&
      FParagraphe.Segments.back().Format == f) {
    FParagraphe.Segments.back().Texte += s;
    return;
  }
  TSegmentRTF seg;
  seg.Texte = s;
  seg.Format = f;
  FParagraphe.Segments.push_back(std::move(seg));
}

void TLecteurDocument::FinParagraphe() {
  // Copied and not moved: the properties stay in force for the following paragraphs until "\pard".
  TParagrapheRTF p = FProprietes;
  p.Segments = std::move(FParagraphe.Segments);
  FParagraphe = TParagrapheRTF{};
  // In a table the paragraph belongs to the cell being read and becomes a block of the document
  // only through its row.
  if (FDansTableau) {
    FCellule.Paragraphes.push_back(std::move(p));
    return;
  }
  // A paragraph outside a table closes the table above it, so a later row starts a new table
  // block.
  FTableauOuvert = false;
  TBlocRTF b;
  b.Paragraphe = std::move(p);
  FDoc.Blocs.push_back(std::move(b));
}

// "\cell" also ends the cell's last paragraph, so a cell read here holds at least one, possibly
// empty. The caller sets FDansTableau first; otherwise that paragraph would go to the document
// body.
void TLecteurDocument::FinCellule() {
  FinParagraphe();
  FCellules.push_back(std::move(FCellule));
  FCellule = TCelluleRTF{};
}

// Pairs the cells read with the cell definitions by position. The definition is copied, so a
// following row without its own "\trowd" uses the same one.
void TLecteurDocument::FinLigne() {
  TLigneTableauRTF ligne = FDefLigne;
  ligne.Cellules.clear();
  for (size_t i = 0; i < FCellules.size(); ++i) {
    TCelluleRTF c = i < FDefLigne.Cellules.size() ? FDefLigne.Cellules[i] : TCelluleRTF{};
    // A cell beyond the definitions gets an edge on a regular grid of 1440 twips: the third one (i
    // = 2) ends at 4320. Definitions beyond the cells read are left out.
    if (i >= FDefLigne.Cellules.size()) c.BordDroit = static_cast<int32_t>(i + 1) * 1440;
    c.Paragraphes = std::move(FCellules[i].Paragraphes);
    ligne.Cellules.push_back(std::move(c));
  }
  FCellules.clear();
  if (ligne.Cellules.empty()) return;
  // Rows that follow each other share one block; a new one is opened after a body paragraph or at
  // the start of the document.
  if (!FTableauOuvert || FDoc.Blocs.empty() || !FDoc.Blocs.back().EstTableau()) FDoc.Blocs.push_back(TBlocRTF{});
  FDoc.Blocs.back().Lignes.push_back(std::move(ligne));
  FTableauOuvert = true;
}

// Completes what the closing group was collecting. The steps before the pop need the group's own
// state, while the field is finished after it, in the state of the surrounding group.
void TLecteurDocument::FinGroupe() {
  TEtatDoc fin = Etat();
  const size_t profondeur = FPile.size();
  // Catches a font name that its group ends without a semicolon. After a semicolon the name is
  // already stored and FNomPolice is empty.
  if (fin.Dest == TDestDoc::Polices && !FNomPolice.empty()) {
    FPolices[FPoliceLue] = Rogner(FNomPolice);
    FNomPolice.clear();
  }
  // Groups nested in a bookmark inherit its destination, so the name is complete only when the
  // parent group has a different one.
  if ((fin.Dest == TDestDoc::SignetDebut || fin.Dest == TDestDoc::SignetFin) &&
      (FPile.size() < 2 || FPile[FPile.size() - 2].Dest != fin.Dest)) {
    TSegmentRTF s;
    s.Type = fin.Dest == TDestDoc::SignetDebut ? TTypeSegmentRTF::DebutSignet : TTypeSegmentRTF::FinSignet;
    s.Texte = Rogner(FTexteDest);
    FTexteDest.clear();
    if (!s.Texte.empty()) AjouterSegment(std::move(s));
  }
  if (fin.Dest == TDestDoc::Image && profondeur == FProfondeurImage) {
    FProfondeurImage = 0;
    // A picture without a known kind or without data is dropped. This is also how binary pictures
    // disappear, as "\bin" clears the kind.
    if (!FImage.TypeImage.empty() && !FImage.DonneesImage.empty()) AjouterSegment(FImage);
    FImage = TSegmentRTF{};
  }
  FPile.pop_back();
  if (!FChamps.empty() && FChamps.back().Profondeur == profondeur) {
    TChampEnCours c = std::move(FChamps.back());
    // The field leaves the list before its segment is added, because AjouterSegment refuses
    // segments while a field is open.
    FChamps.pop_back();
    TSegmentRTF s;
    s.Type = TTypeSegmentRTF::Champ;
    s.Instruction = Rogner(c.Instruction);
    s.Texte = c.Resultat;
    if (c.AFormat) s.Format = c.Format;
    if (!s.Instruction.empty()) {
      AjouterSegment(std::move(s));
    } else if (!c.Resultat.empty()) {
      // A field without instruction is kept as its text.
      FPile.push_back(Etat());
      // A temporary state forces the text destination, whatever the surrounding one is; the text
      // takes the format in force around the field.
      Etat().Dest = TDestDoc::Texte;
      AjouterTexte(c.Resultat);
      FPile.pop_back();
    }
  }
  FASauter = 0;
}

// Applies one control word. Destination words come first, then the words that have a meaning
// inside a special destination, and last the document, paragraph and character properties.
void TLecteurDocument::MotControle(const TJetonRTF& j, bool premier, bool etoile) {
  TEtatDoc& e = Etat();
  const std::string& m = j.Valeur;
  const int32_t p = j.Parametre;
  // Toggle words are on without a parameter or with a non-zero one: "\b" and "\b1" start bold,
  // "\b0" ends it.
  const bool actif = !j.AParametre || p != 0;
  // Destinations, recognised as the first word of their group.
  if (premier) {
    if (m == "fonttbl") { e.Dest = TDestDoc::Polices; return; }
    if (m == "colortbl") { e.Dest = TDestDoc::Couleurs; return; }
    if (m == "bkmkstart") { e.Dest = TDestDoc::SignetDebut; FTexteDest.clear(); return; }
    if (m == "bkmkend") { e.Dest = TDestDoc::SignetFin; FTexteDest.clear(); return; }
    // Fields, pictures and old-style numbering are accepted only in normal text, so those inside a
    // header or another ignored group stay ignored.
    if (m == "field" && e.Dest == TDestDoc::Texte) {
      FChamps.push_back(TChampEnCours{FPile.size(), {}, {}, {}, false});
      return;
    }
    if (m == "fldinst" && !FChamps.empty()) { e.Dest = TDestDoc::ChampInstruction; return; }
    if (m == "fldrslt" && !FChamps.empty()) { e.Dest = TDestDoc::ChampResultat; return; }
    if (m == "pict" && (e.Dest == TDestDoc::Texte)) {
      e.Dest = TDestDoc::Image;
      FImage = TSegmentRTF{};
      FImage.Type = TTypeSegmentRTF::Image;
      FProfondeurImage = FPile.size();
      return;
    }
    if (m == "shppict") return;  // the picture inside stays
    if (m == "listtable") { e.Dest = TDestDoc::TableListes; return; }
    if (m == "listoverridetable") { e.Dest = TDestDoc::SubstitutionsListes; return; }
    if (m == "pn" && e.Dest == TDestDoc::Texte) { e.Dest = TDestDoc::NumerotationAncienne; return; }
    if (m == "list" && e.Dest == TDestDoc::TableListes) { FNfcEnCours = -1; return; }
    // Must stay after the known destinations: "\*\bkmkstart" or "\*\fldinst" carries the star too
    // and would otherwise be dropped. What remains with a star is an unknown destination, which
    // RTF allows a reader to skip.
    if (EstDestinationIgnoree(m) || etoile) { e.Dest = TDestDoc::Ignoree; return; }
  }
  switch (e.Dest) {
    case TDestDoc::Ignoree:
    case TDestDoc::SignetDebut:
    case TDestDoc::SignetFin:
      return;
    case TDestDoc::Polices:
      if (m == "f") FPoliceLue = p;
      return;
    case TDestDoc::Couleurs:
      if (m == "red") FRouge = p;
      else if (m == "green") FVert = p;
      else if (m == "blue") FBleu = p;
      else return;
      FComposante = true;
      return;
    case TDestDoc::TableListes:
      // "\listid" closes a list's entry after its levels, so by then FNfcEnCours holds the
      // numbering kind of the first level.
      if ((m == "levelnfc" || m == "levelnfcn") && FNfcEnCours < 0) FNfcEnCours = p;
      else if (m == "listid") FNfcListe[p] = FNfcEnCours;
      return;
    case TDestDoc::SubstitutionsListes:
      // In an override "\listid" comes before "\ls": "\listid5 ... \ls1" records that number 1
      // means list 5.
      if (m == "listid") FListeEnCours = p;
      else if (m == "ls") FListeDeLs[p] = FListeEnCours;
      return;
    case TDestDoc::NumerotationAncienne:
      // The kind is set on the paragraph properties, not on the group, so it outlives the "\pn"
      // group and lasts until "\pard".
      if (m == "pnlvlblt") FProprietes.Liste = TListeRTF::Puces;
      else if (m == "pnlvlbody") FProprietes.Liste = TListeRTF::Numeros;
      return;
    case TDestDoc::Image:
      if (m == "pngblip" || m == "jpegblip" || m == "emfblip" || m == "wmetafile" || m == "dibitmap" ||
          m == "wbitmap" || m == "macpict")
        FImage.TypeImage = m + (m == "wmetafile" || m == "dibitmap" || m == "wbitmap" ? std::to_string(p) : "");
      else if (m == "picwgoal") FImage.LargeurImage = p;
      else if (m == "pichgoal") FImage.HauteurImage = p;
      else if (m == "bin") FImage.TypeImage.clear();  // binary data is not kept
      return;
    default:
      break;
  }
  // Document, paragraph and character properties.
  if (m == "deff") FPoliceDefaut = p;
  else if (m == "paperw" && p > 0) FDoc.LargeurPage = p;
  else if (m == "paperh" && p > 0) FDoc.HauteurPage = p;
  else if (m == "margl") FDoc.MargeGauche = p;
  else if (m == "margr") FDoc.MargeDroite = p;
  else if (m == "margt") FDoc.MargeHaut = p;
  else if (m == "margb") FDoc.MargeBas = p;
  else if (m == "landscape") FDoc.Paysage = true;
  else if (m == "pard") {
    // "\pard" also takes the paragraph out of the table, which is why "\intbl" has to be repeated
    // after it.
    FProprietes = TParagrapheRTF{};
    FTypeTabulation = TTypeTabulationRTF::Gauche;
    FDansTableau = false;
    FCoteBordure = 0;
  } else if (m == "intbl") FDansTableau = true;
  else if (m == "brdrt" || m == "brdrb" || m == "brdrl" || m == "brdrr" || m == "brdrbtw" || m == "box") {
    // Each side has its own flag, but width, spacing and colour exist once for the paragraph: the
    // last value read holds for all sides. "\box" sets the four outer sides and leaves the one
    // between paragraphs alone.
    TBorduresRTF& b = FProprietes.Bordures;
    FCoteBordure = m == "brdrt" ? 1 : m == "brdrb" ? 2 : m == "brdrl" ? 3 : m == "brdrr" ? 4 : m == "brdrbtw" ? 5 : 6;
    if (FCoteBordure == 1 || FCoteBordure == 6) b.Haut = true;
    if (FCoteBordure == 2 || FCoteBordure == 6) b.Bas = true;
    if (FCoteBordure == 3 || FCoteBordure == 6) b.Gauche = true;
    if (FCoteBordure == 4 || FCoteBordure == 6) b.Droite = true;
    if (FCoteBordure == 5) b.Entre = true;
  } else if (m.rfind("trbrdr", 0) == 0 || m.rfind("chbrdr", 0) == 0 || m.rfind("pgbrdr", 0) == 0 || m == "brdrbar")
    FCoteBordure = 0;
  else if (FCoteBordure != 0 && m == "brdrw" && p > 0) FProprietes.Bordures.Largeur = p;
  else if (FCoteBordure != 0 && m == "brsp" && p >= 0) FProprietes.Bordures.Espace = p;
  else if (FCoteBordure != 0 && m == "brdrcf")
    FProprietes.Bordures.Couleur = p >= 0 && static_cast<size_t>(p) < FCouleurs.size() ? FCouleurs[p] : -1;
  else if (FCoteBordure != 0 && (m == "brdrnone" || m == "brdrnil")) {
    // Cancels the side named just before: after "\brdrt\brdrnone" there is no top border.
    TBorduresRTF& b = FProprietes.Bordures;
    if (FCoteBordure == 1 || FCoteBordure == 6) b.Haut = false;
    if (FCoteBordure == 2 || FCoteBordure == 6) b.Bas = false;
    if (FCoteBordure == 3 || FCoteBordure == 6) b.Gauche = false;
    if (FCoteBordure == 4 || FCoteBordure == 6) b.Droite = false;
    if (FCoteBordure == 5) b.Entre = false;
  }
  else if (m == "ql") FProprietes.Alignement = TAlignementRTF::Gauche;
  else if (m == "qc") FProprietes.Alignement = TAlignementRTF::Centre;
  else if (m == "qr") FProprietes.Alignement = TAlignementRTF::Droite;
  else if (m == "qj") FProprietes.Alignement = TAlignementRTF::Justifie;
  else if (m == "li") FProprietes.RetraitGauche = p;
  else if (m == "ri") FProprietes.RetraitDroit = p;
  else if (m == "fi") FProprietes.RetraitPremiereLigne = p;
  else if (m == "sb") FProprietes.EspaceAvant = p;
  else if (m == "sa") FProprietes.EspaceApres = p;
  else if (m == "sl") FProprietes.Interligne = p;
  else if (m == "tqc") FTypeTabulation = TTypeTabulationRTF::Centre;
  else if (m == "tqr") FTypeTabulation = TTypeTabulationRTF::Droite;
  else if (m == "tqdec") FTypeTabulation = TTypeTabulationRTF::Decimale;
  else if (m == "tx" || m == "tb") {
    // A bar tab ("\tb") is not kept; a stop given twice keeps its last kind.
    if (m == "tx") AjouterTabulation(FProprietes.Tabulations, {p, FTypeTabulation});
    // A kind holds for one stop only: "\tqr\tx2000\tx4000" gives a right tab at 2000 and a left
    // one at 4000.
    FTypeTabulation = TTypeTabulationRTF::Gauche;
  }
  else if (m == "ls") {
    // Two lookups, from the "\ls" number to the list and from the list to its numbering kind. If
    // either is missing the kind is 0, which makes a numbered paragraph.
    auto it = FListeDeLs.find(p);
    int32_t nfc = it != FListeDeLs.end() && FNfcListe.count(it->second) ? FNfcListe[it->second] : 0;
    FProprietes.Liste = nfc == 23 ? TListeRTF::Puces : (nfc == 255 ? TListeRTF::Aucune : TListeRTF::Numeros);
  } else if (m == "par" || m == "sect") FinParagraphe();
  else if (m == "cell") {
    // Makes the paragraph a cell's even when "\intbl" was not given, before FinCellule stores it.
    FDansTableau = true;
    FinCellule();
  } else if (m == "row") FinLigne();
  else if (m == "trowd") {
    // Starts a new row definition but leaves the cells already read alone. The definition is used
    // only at "\row", so it may come before the cells, after them, or both.
    FCoteBordure = 0;
    FDefLigne = TLigneTableauRTF{};
    FDefCellule = TCelluleRTF{};
    FDefCellule.Bordures = false;
  } else if (m == "trleft") FDefLigne.Gauche = p;
  else if (m == "trrh") FDefLigne.Hauteur = p;
  else if (m == "clmgf") FDefCellule.FusionDebut = true;
  else if (m == "clmrg") FDefCellule.Fusionnee = true;
  else if (m == "clbrdrt" || m == "clbrdrb" || m == "clbrdrl" || m == "clbrdrr") {
    // One bordered side is enough for the cell to count as bordered. The side is reset to 0 so
    // that the width and colour words that follow do not change the paragraph's borders.
    FDefCellule.Bordures = true;
    FCoteBordure = 0;
  }
  else if (m == "cellx") {
    // "\cellx" ends a cell's definition: the merge and border words before it belong to this cell,
    // and the next one starts blank.
    FDefCellule.BordDroit = p;
    FDefLigne.Cellules.push_back(FDefCellule);
    FDefCellule = TCelluleRTF{};
    FDefCellule.Bordures = false;
  } else if (m == "line") {
    std::string s;
    utf8::Ajouter(s, SeparateurLigneDoc);
    AjouterTexte(s);
  } else if (m == "tab") AjouterTexte("\t");
  else if (m == "page") AjouterTexte("\f");
  else if (m == "emdash") AjouterTexte("\u2014");
  else if (m == "endash") AjouterTexte("\u2013");
  else if (m == "bullet") AjouterTexte("\u2022");
  else if (m == "lquote") AjouterTexte("\u2018");
  else if (m == "rquote") AjouterTexte("\u2019");
  else if (m == "ldblquote") AjouterTexte("\u201C");
  else if (m == "rdblquote") AjouterTexte("\u201D");
  else if (m == "plain") {
    e.Format = TFormatCaractereRTF{};
    // Sizes are in half-points, so 24 is 12 points.
    e.Format.DemiPoints = 24;
    e.Police = FPoliceDefaut;
  } else if (m == "f") e.Police = p;
  else if (m == "fs" && p > 0) e.Format.DemiPoints = p;
  else if (m == "b") e.Format.Gras = actif;
  else if (m == "i") e.Format.Italique = actif;
  else if (EstSoulignement(m)) e.Format.Souligne = actif;
  else if (m == "ulnone") e.Format.Souligne = false;
  else if (m == "strike" || m == "striked") e.Format.Barre = actif;
  else if (m == "v") e.Format.Cache = actif;
  else if (m == "cf") e.Format.Couleur = p >= 0 && static_cast<size_t>(p) < FCouleurs.size() ? FCouleurs[p] : -1;
  else if (m == "uc") e.Uc = p < 0 ? 0 : p;
  else if (m == "u") {
    // The parameter is a signed 16-bit number, so code units from 0x8000 up come as negatives:
    // -10179 + 65536 = 55357, or 0xD83D.
    const char16_t unite = static_cast<char16_t>(p < 0 ? p + 65536 : p);
    std::string s;
    if (unite >= 0xD800 && unite < 0xDC00) {
      FSurrogat = unite;
    } else if (unite >= 0xDC00 && unite < 0xE000 && FSurrogat) {
      // 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The first half alone
      // added no text, as it only fills FSurrogat.
      utf8::Ajouter(s, 0x10000 + ((static_cast<char32_t>(FSurrogat) - 0xD800) << 10) + (unite - 0xDC00));
      FSurrogat = 0;
    } else {
      utf8::Ajouter(s, unite);
      FSurrogat = 0;
    }
    AjouterTexte(s);
    // The fallback characters repeat the same character for older readers; reading them too would
    // double it.
    FASauter = e.Uc;
  }
}

// Reads RTF or, without an RTF header, plain text. Unbalanced RTF raises EConvertError before
// anything is interpreted, so a caller never gets a partial document.
TDocumentRTF TLecteurDocument::Lire(std::string_view Texte) {
  if (!TLecteurRTF::EstRTF(Texte)) {
    // Plain text: one paragraph per line.
    TParagrapheRTF p;
    std::string ligne;
    // An empty line gives a paragraph without segments: "a\r\n\r\nb" becomes "a", an empty
    // paragraph and "b". A line end closing the text adds no further paragraph.
    auto finir = [&] {
      TBlocRTF b;
      if (!ligne.empty()) {
        TSegmentRTF s;
        s.Texte = ligne;
        b.Paragraphe.Segments.push_back(std::move(s));
      }
      FDoc.Blocs.push_back(std::move(b));
      ligne.clear();
    };
    for (size_t i = 0; i < Texte.size(); ++i) {
      if (Texte[i] == '\r' || Texte[i] == '\n') {
        if (Texte[i] == '\r' && i + 1 < Texte.size() && Texte[i + 1] == '\n') ++i;
        finir();
      } else {
        ligne += Texte[i];
      }
    }
    if (!ligne.empty()) finir();
    return std::move(FDoc);
  }
  const std::vector<TJetonRTF> jetons = TLecteurRTF::Decouper(Texte);
  // A text whose groups do not balance is refused whole.
  int profondeur = 0;
  // The depth returns to 0 when the document's group closes. After that only blanks and NUL
  // characters are tolerated: "{a}b" is refused at "b", and "{a}}" when the depth falls to -1.
  for (const TJetonRTF& j : jetons) {
    if (j.Type == TTypeJetonRTF::DebutGroupe) ++profondeur;
    else if (j.Type == TTypeJetonRTF::FinGroupe && --profondeur < 0)
      throw EConvertError("Texte RTF incorrect : une accolade fermante n'ouvre aucun groupe.");
    else if (profondeur == 0 && j.Type != TTypeJetonRTF::FinGroupe &&
             !(j.Type == TTypeJetonRTF::Texte && Rogner(j.Valeur).find_first_not_of('\0') == std::string::npos))
      throw EConvertError("Texte RTF incorrect : du texte suit la fin du document.");
  }
  if (profondeur != 0) throw EConvertError("Texte RTF incorrect : le document n'est pas fermé.");

  FPile.back().Format.DemiPoints = 24;
  bool premier = false;
  bool etoile = false;
  for (const TJetonRTF& j : jetons) {
    // The flag holds for one token only, so it is saved before being cleared. "\*" passes it on,
    // so that in "{\*\bkmkstart" the word still counts as the first of its group.
    const bool estPremier = premier;
    premier = false;
    switch (j.Type) {
      case TTypeJetonRTF::DebutGroupe:
        FPile.push_back(FPile.back());
        premier = true;
        etoile = false;
        // Fallback characters do not extend across a brace, so a pending skip ends here, as it
        // does in FinGroupe.
        FASauter = 0;
        break;
      case TTypeJetonRTF::FinGroupe:
        if (FPile.size() > 1) FinGroupe();
        break;
      default:
        break;
    }
    // Only the bottom state is left: reading stops, and a further group after the document is not
    // read.
    if (FPile.size() == 1 && j.Type == TTypeJetonRTF::FinGroupe) break;  // the document's group is closed
    switch (j.Type) {
      case TTypeJetonRTF::DebutGroupe:
      case TTypeJetonRTF::FinGroupe:
        break;
      case TTypeJetonRTF::SymboleControle:
        if (j.Valeur == "*") {
          etoile = true;
          premier = estPremier;  // the destination word follows
        } else if (j.Valeur == "'") {
          if (Etat().Dest == TDestDoc::Image) break;
          if (FASauter > 0) {
            --FASauter;
            break;
          }
          std::string s;
          utf8::Ajouter(s, pagescode::CaractereANSI(static_cast<uint8_t>(j.Parametre)));
          if (Etat().Dest == TDestDoc::Polices) FNomPolice += s;
          else AjouterTexte(s);
        } else if (j.Valeur == "~") {
          AjouterTexte("\u00A0");
        } else if (j.Valeur == "_") {
          AjouterTexte("-");
        } else if (j.Valeur == "{" || j.Valeur == "}" || j.Valeur == "\\") {
          AjouterTexte(j.Valeur);
        }
        break;
      case TTypeJetonRTF::MotControle:
        MotControle(j, estPremier, etoile);
        etoile = false;
        break;
      case TTypeJetonRTF::Texte: {
        TEtatDoc& e = Etat();
        std::string_view v = j.Valeur;
        // The skip is done on the source bytes, before the conversion, since one converted
        // character may take several bytes in UTF-8.
        while (FASauter > 0 && !v.empty()) {
          v.remove_prefix(1);
          --FASauter;
        }
        if (v.empty()) break;
        if (e.Dest == TDestDoc::Polices) {
          // A name may come in several pieces, split by escapes, so it is gathered until its
          // semicolon and then stored under the last "\f" number.
          for (char c : pagescode::DepuisANSI(v)) {
            if (c == ';') {
              FPolices[FPoliceLue] = Rogner(FNomPolice);
              FNomPolice.clear();
            } else {
              FNomPolice += c;
            }
          }
        } else if (e.Dest == TDestDoc::Couleurs) {
          for (char c : v)
            if (c == ';') {
              // "\red255\green128\blue0;" gives 0xFF8000. The usual empty first entry gives -1,
              // which keeps the later indexes in step with "\cf".
              FCouleurs.push_back(FComposante ? (FRouge << 16) | (FVert << 8) | FBleu : -1);
              FRouge = FVert = FBleu = 0;
              FComposante = false;
            }
        } else if (e.Dest == TDestDoc::Image) {
          // Keeps the hexadecimal digits only, so line breaks and spaces in the data do not
          // matter, and puts them in lower case.
          for (char c : v)
            if (std::isxdigit(static_cast<unsigned char>(c)))
              FImage.DonneesImage += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
          AjouterTexte(pagescode::DepuisANSI(v));
        }
        break;
      }
    }
  }
  // Keeps a last paragraph that has content but no closing "\par".
  if (!FParagraphe.Segments.empty()) FinParagraphe();
  return std::move(FDoc);
}

// ---- Writer ----

class TEcrivainDocument {
public:
  std::string Ecrire(const TDocumentRTF& d);

private:
  std::vector<std::string> FPolices;
  std::vector<int32_t> FCouleurs;
  // The body is built apart from the header, because writing it is what fills the font and colour
  // lists.
  std::string FCorps;
  int FNumero = 0;  // number of the current numbered paragraph

  int IndicePolice(const std::string& nom) {
    for (size_t i = 0; i < FPolices.size(); ++i)
      if (FPolices[i] == nom) return static_cast<int>(i);
    FPolices.push_back(nom);
    return static_cast<int>(FPolices.size() - 1);
  }
  // Numbers start at 1 because entry 0 of the written table is the automatic colour, which a
  // negative value selects.
  int IndiceCouleur(int32_t c) {
    if (c < 0) return 0;
    for (size_t i = 0; i < FCouleurs.size(); ++i)
      if (FCouleurs[i] == c) return static_cast<int>(i + 1);
    FCouleurs.push_back(c);
    return static_cast<int>(FCouleurs.size());
  }
  static void Echapper(std::string& sortie, std::string_view texte);
  void EcrireFormat(const TFormatCaractereRTF& f);
  void EcrireSegment(const TSegmentRTF& s);
  void EcrireParagraphe(const TParagrapheRTF& p, bool dansTableau, bool finCellule);
  void EcrireTableau(const std::vector<TLigneTableauRTF>& lignes);
};

// Writes UTF-8 text as pure ASCII RTF. The space after "\tab", "\line" and "\page" ends the word
// and is not read as text.
void TEcrivainDocument::Echapper(std::string& sortie, std::string_view texte) {
  size_t pos = 0;
  while (pos < texte.size()) {
    const char32_t c = utf8::Lire(texte, pos);
    if (c == '\\' || c == '{' || c == '}') {
      sortie += '\\';
      sortie += static_cast<char>(c);
    } else if (c == '\t') {
      sortie += "\\tab ";
    } else if (c == SeparateurLigneDoc || c == '\n') {
      sortie += "\\line ";
    } else if (c == '\f') {
      sortie += "\\page ";
    } else if (c == 0xA0) {
      sortie += "\\~";
    } else if (c >= 0x20 && c < 0x7F) {
      sortie += static_cast<char>(c);
    } else if (c < 0x20) {
      // other control characters are not text
    } else {
      uint8_t octet = 0;
      char tampon[24];
      if (pagescode::OctetANSI(c, octet) && octet >= 0x80) {
        std::snprintf(tampon, sizeof tampon, "\\'%02x", octet);
        sortie += tampon;
      } else if (c > 0xFFFF) {
        const char32_t v = c - 0x10000;
        std::snprintf(tampon, sizeof tampon, "\\u%d?\\u%d?", static_cast<int>(0xD800 + (v >> 10)) - 65536,
                      static_cast<int>(0xDC00 + (v & 0x3FF)) - 65536);
        sortie += tampon;
      } else {
        std::snprintf(tampon, sizeof tampon, "\\u%d?", c >= 0x8000 ? static_cast<int>(c) - 65536 : static_cast<int>(c));
        sortie += tampon;
      }
    }
  }
}

// Writes only what is switched on and no resets, so the caller must open a group around it; its
// closing brace ends the formatting.
void TEcrivainDocument::EcrireFormat(const TFormatCaractereRTF& f) {
  FCorps += "\\f" + std::to_string(IndicePolice(f.Police)) + "\\fs" + std::to_string(f.DemiPoints);
  if (f.Gras) FCorps += "\\b";
  if (f.Italique) FCorps += "\\i";
  if (f.Souligne) FCorps += "\\ul";
  if (f.Barre) FCorps += "\\strike";
  if (f.Cache) FCorps += "\\v";
  if (f.Couleur >= 0) FCorps += "\\cf" + std::to_string(IndiceCouleur(f.Couleur));
  // Ends the last control word. Without it the text "5" after "\fs24" would be read as "\fs245".
  FCorps += ' ';
}

void TEcrivainDocument::EcrireSegment(const TSegmentRTF& s) {
  switch (s.Type) {
    case TTypeSegmentRTF::Texte:
      if (s.Texte.empty()) return;
      FCorps += '{';
      EcrireFormat(s.Format);
      Echapper(FCorps, s.Texte);
      FCorps += '}';
      return;
    case TTypeSegmentRTF::Champ:
      FCorps += "{\\field{\\*\\fldinst ";
      Echapper(FCorps, s.Instruction);
      FCorps += "}{\\fldrslt {";
      EcrireFormat(s.Format);
      Echapper(FCorps, s.Texte);
      FCorps += "}}}";
      return;
    case TTypeSegmentRTF::DebutSignet:
    case TTypeSegmentRTF::FinSignet:
      FCorps += s.Type == TTypeSegmentRTF::DebutSignet ? "{\\*\\bkmkstart " : "{\\*\\bkmkend ";
      Echapper(FCorps, s.Texte);
      FCorps += '}';
      return;
    case TTypeSegmentRTF::Image:
      FCorps += "{\\pict\\" + s.TypeImage + "\\picwgoal" + std::to_string(s.LargeurImage) + "\\pichgoal" +
                std::to_string(s.HauteurImage) + "\n";
      // 128 digits, or 64 bytes, per line. The line break written before the data keeps its first
      // digits from joining the "\pichgoal" number.
      for (size_t i = 0; i < s.DonneesImage.size(); i += 128) FCorps += s.DonneesImage.substr(i, 128) + "\n";
      FCorps += '}';
      return;
  }
}

// Starts with "\pard" so that nothing carries over from the previous paragraph; this is what
// allows zero and default values to be left out.
void TEcrivainDocument::EcrireParagraphe(const TParagrapheRTF& p, bool dansTableau, bool finCellule) {
  FCorps += "\\pard";
  if (dansTableau) FCorps += "\\intbl";
  switch (p.Alignement) {
    case TAlignementRTF::Centre: FCorps += "\\qc"; break;
    case TAlignementRTF::Droite: FCorps += "\\qr"; break;
    case TAlignementRTF::Justifie: FCorps += "\\qj"; break;
    case TAlignementRTF::Gauche: break;
  }
  auto nombre = [&](const char* mot, int32_t v) {
    if (v != 0) FCorps += std::string("\\") + mot + std::to_string(v);
  };
  nombre("li", p.RetraitGauche);
  nombre("ri", p.RetraitDroit);
  nombre("fi", p.RetraitPremiereLigne);
  nombre("sb", p.EspaceAvant);
  nombre("sa", p.EspaceApres);
  if (p.Interligne != 0) FCorps += "\\sl" + std::to_string(p.Interligne) + "\\slmult0";
  for (const TTabulationRTF& t : p.Tabulations) {
    switch (t.Type) {
      case TTypeTabulationRTF::Centre: FCorps += "\\tqc"; break;
      case TTypeTabulationRTF::Droite: FCorps += "\\tqr"; break;
      case TTypeTabulationRTF::Decimale: FCorps += "\\tqdec"; break;
      case TTypeTabulationRTF::Gauche: break;
    }
    FCorps += "\\tx" + std::to_string(t.Position);
  }
  const TBorduresRTF& b = p.Bordures;
  const std::pair<bool, const char*> cotes[] = {
      {b.Haut, "brdrt"}, {b.Bas, "brdrb"}, {b.Gauche, "brdrl"}, {b.Droite, "brdrr"}, {b.Entre, "brdrbtw"}};
  for (const auto& [actif, mot] : cotes) {
    if (!actif) continue;
    FCorps += std::string("\\") + mot + "\\brdrs\\brdrw" + std::to_string(b.Largeur);
    if (b.Espace != 0) FCorps += "\\brsp" + std::to_string(b.Espace);
    if (b.Couleur >= 0) FCorps += "\\brdrcf" + std::to_string(IndiceCouleur(b.Couleur));
  }
  // The "\pn" group is what the reader above uses to find the list kind again; it skips "\pntext".
  if (p.Liste == TListeRTF::Puces) {
    FNumero = 0;
    // "\pntext" carries the bullet for the readers that do not number themselves.
    FCorps += "{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}";
  } else if (p.Liste == TListeRTF::Numeros) {
    // Consecutive numbered paragraphs count 1, 2, 3; a bullet or an ordinary paragraph sets the
    // count back to 0.
    ++FNumero;
    FCorps += "{\\pntext " + std::to_string(FNumero) + ".\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent0{\\pntxta .}}";
  } else {
    FNumero = 0;
  }
  // The space ends the last control word. After a closing brace there is no word to end, and it
  // would become text.
  if (FCorps.back() != '}') FCorps += ' ';
  for (const TSegmentRTF& s : p.Segments) EcrireSegment(s);
  // "\cell" replaces "\par" for the last paragraph of a cell; with both, an empty paragraph would
  // be read back.
  FCorps += finCellule ? "\\cell\n" : "\\par\n";
}

void TEcrivainDocument::EcrireTableau(const std::vector<TLigneTableauRTF>& lignes) {
  for (const TLigneTableauRTF& l : lignes) {
    FCorps += "\\trowd\\trgaph108\\trleft" + std::to_string(l.Gauche);
    if (l.Hauteur != 0) FCorps += "\\trrh" + std::to_string(l.Hauteur);
    for (const TCelluleRTF& c : l.Cellules) {
      if (c.FusionDebut) FCorps += "\\clmgf";
      if (c.Fusionnee) FCorps += "\\clmrg";
      if (c.Bordures)
        FCorps += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
      FCorps += "\\cellx" + std::to_string(c.BordDroit);
    }
    FCorps += '\n';
    for (const TCelluleRTF& c : l.Cellules) {
      // An empty cell still needs its "\cell", or the following cells would slide under the wrong
      // "\cellx" edges.
      if (c.Paragraphes.empty()) {
        EcrireParagraphe(TParagrapheRTF{}, true, true);
        continue;
      }
      for (size_t i = 0; i < c.Paragraphes.size(); ++i)
        EcrireParagraphe(c.Paragraphes[i], true, i + 1 == c.Paragraphes.size());
    }
    FCorps += "\\row\n";
  }
  FNumero = 0;
}

// The body is written first so that the font and colour tables, placed before it in the result,
// are complete.
std::string TEcrivainDocument::Ecrire(const TDocumentRTF& d) {
  for (const TBlocRTF& b : d.Blocs) {
    if (b.EstTableau()) EcrireTableau(b.Lignes);
    else EcrireParagraphe(b.Paragraphe, false, false);
  }
  // "\deff0" refers to font 0, so the table needs at least one entry even for a document without
  // text.
  if (FPolices.empty()) FPolices.push_back(TFormatCaractereRTF{}.Police);
  std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
  for (size_t i = 0; i < FPolices.size(); ++i) {
    r += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
    Echapper(r, FPolices[i]);
    r += ";}";
  }
  // The lone semicolon is entry 0, the automatic colour; the colours used follow from 1.
  r += "}\n{\\colortbl;";
  for (int32_t c : FCouleurs)
    r += "\\red" + std::to_string((c >> 16) & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
         std::to_string(c & 0xFF) + ";";
  r += "}\n\\paperw" + std::to_string(d.LargeurPage) + "\\paperh" + std::to_string(d.HauteurPage) + "\\margl" +
       std::to_string(d.MargeGauche) + "\\margr" + std::to_string(d.MargeDroite) + "\\margt" +
       std::to_string(d.MargeHaut) + "\\margb" + std::to_string(d.MargeBas);
  if (d.Paysage) r += "\\landscape";
  r += '\n';
  r += FCorps;
  r += "}\n";
  return r;
}

// Takes a field's result, not its instruction, and leaves out hidden text, bookmarks and pictures.
void AjouterTexteParagraphe(std::string& r, const TParagrapheRTF& p) {
  for (const TSegmentRTF& s : p.Segments)
    if ((s.Type == TTypeSegmentRTF::Texte || s.Type == TTypeSegmentRTF::Champ) && !s.Format.Cache) r += s.Texte;
}

}  // namespace

// Keeps the stops sorted by position with one stop per position, which the binary search relies
// on. With stops at 1000 and 3000, adding 2000 inserts it between them, while adding 3000 again
// replaces the old one. A negative position is ignored.
void AjouterTabulation(std::vector<TTabulationRTF>& Tabulations, TTabulationRTF Tabulation) {
  if (Tabulation.Position < 0) return;
  auto it = std::lower_bound(Tabulations.begin(), Tabulations.end(), Tabulation,
                             [](const TTabulationRTF& a, const TTabulationRTF& b) { return a.Position < b.Position; });
  if (it != Tabulations.end() && it->Position == Tabulation.Position) *it = Tabulation;
  else Tabulations.insert(it, Tabulation);
}

std::string TParagrapheRTF::TexteBrut() const {
  std::string r;
  AjouterTexteParagraphe(r, *this);
  return r;
}

// Each paragraph ends with a line feed, the last one included; table cells follow row by row, with
// nothing marking their limits.
std::string TDocumentRTF::TexteVisible() const {
  std::string r;
  for (const TBlocRTF& b : Blocs) {
    if (!b.EstTableau()) {
      AjouterTexteParagraphe(r, b.Paragraphe);
      r += '\n';
      continue;
    }
    for (const TLigneTableauRTF& l : b.Lignes)
      for (const TCelluleRTF& c : l.Cellules)
        for (const TParagrapheRTF& p : c.Paragraphes) {
          AjouterTexteParagraphe(r, p);
          r += '\n';
        }
  }
  return r;
}

// Names come in document order and a repeated name appears again. Only start marks are looked at,
// so each start gives one name.
std::vector<std::string> TDocumentRTF::Signets() const {
  std::vector<std::string> noms;
  auto parcourir = [&](const TParagrapheRTF& p) {
    for (const TSegmentRTF& s : p.Segments)
      if (s.Type == TTypeSegmentRTF::DebutSignet) noms.push_back(s.Texte);
  };
  for (const TBlocRTF& b : Blocs) {
    parcourir(b.Paragraphe);
    for (const TLigneTableauRTF& l : b.Lignes)
      for (const TCelluleRTF& c : l.Cellules)
        for (const TParagrapheRTF& p : c.Paragraphes) parcourir(p);
  }
  return noms;
}

TDocumentRTF LireDocumentRTF(std::string_view Texte) { return TLecteurDocument().Lire(Texte); }

std::string EcrireDocumentRTF(const TDocumentRTF& Document) { return TEcrivainDocument().Ecrire(Document); }

// Only a text beginning exactly with "{\rtf" is converted; anything else, even with a space before
// the brace, comes back as it is.
std::string TexteVisibleCommentaire(const std::string& Commentaire) {
  if (Commentaire.rfind("{\\rtf", 0) != 0) return Commentaire;
  try {
    // TexteVisible ends its text with a line feed, so the end is trimmed; blank last paragraphs go
    // with it.
    std::string t = LireDocumentRTF(Commentaire).TexteVisible();
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.pop_back();
    return t;
  } catch (const EConvertError&) {
    // RTF that cannot be read is shown as its source instead of raising an error to the caller.
    return Commentaire;
  }
}

}  // namespace kel
