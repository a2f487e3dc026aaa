/*
 * Tells the kind of a source from its name, and loads a layout or office document into a band list
 * and a component list. Charger picks the route: ChargerFichier unzips if needed and builds one
 * component per record, ChargerDocumentBureautique makes a bare page band, and a style file then
 * passes through ChargerFichier too before AppliquerStyle restyles the anchored components. Both
 * lists must be set before Charger runs, since its last step matches components with bands.
 * TFeuilleLue wraps such a load for reading fonts and field codes, and EnregistrerFeuilleVRE goes
 * the other way, from bands and their children to records.
 */
#include "reports/U_ChargerVRE.h"

#include <sys/vfs.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELZip.h"
#include "foundation/PagesCode.h"
#include "reports/U_ImpressionVRE.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// The dot is part of the result: "a.b.vre" gives ".VRE". A name without extension gives an empty
// string, and so does a bare ".vre", which std::filesystem takes as a file name.
std::string ExtensionMajuscule(const std::string& Nom) {
  return AnsiUpperCase(fs::path(Nom).extension().string());
}

// Network file systems by their statfs type: NFS, SMB, CIFS, SMB2, FUSE (sshfs ...), 9P, AFS, Ceph.
bool SystemeFichiersReseau(const std::string& Chemin) {
  struct statfs s {};
  // A path that cannot be queried counts as local, so the archive is then read in place.
  if (statfs(Chemin.c_str(), &s) != 0) return false;
  // f_type may be a signed type, and a value such as 0xFF534D42 may arrive sign-extended; the mask
  // keeps the low 32 bits so that it still matches its case.
  switch (static_cast<uint64_t>(s.f_type) & 0xFFFFFFFFu) {
    case 0x6969: case 0x517B: case 0xFF534D42: case 0xFE534D42: case 0x65735546: case 0x01021997:
    case 0x5346414F: case 0x00C36400: return true;
    default: return false;
  }
}

// Frees what a list holds and empties it.
struct ListeTemporaire {
  TListeComposants liste;
  ~ListeTemporaire() { liste.DetruireComposants(); }
};

// The absolute height in pixels of a font of that size on the 96-dpi screen.
int32_t HauteurAbsolue(int32_t Points) { return std::abs(MulDiv(Points, 96, 72)); }

}  // namespace

// The extension is tested before the leading star, so "*x.pdf" is fePDF, while a starred name with
// no known extension is feQuickRep.
TFormatEtat ObtenirFormatFichierEtat(const std::string& Nom) {
  const std::string ext = ExtensionMajuscule(Nom);
  // Four characters are compared, so a longer extension such as ".VRE2" is a layout as well.
  if (ext.substr(0, 4) == ".VRE") return feVRE;
  // The office suite's own workbooks too: the format whose Basic macros it runs.
  if (ext == ".XLS" || ext == ".XLSX" || ext == ".XLSM" || ext == ".ODS") return feExcel;
  if (ext == ".DOC" || ext == ".DOCX") return feWord;
  if (ext == ".PDF") return fePDF;
  if (ext == ".CMT") return feCmt;
  if (Nom.starts_with("*")) return feQuickRep;
  return feInconnu;
}

bool EstFichierVRE(const std::string& Nom) { return ObtenirFormatFichierEtat(Nom) == feVRE; }
bool EstFichierExcel(const std::string& Nom) { return ObtenirFormatFichierEtat(Nom) == feExcel; }
bool EstFichierWord(const std::string& Nom) { return ObtenirFormatFichierEtat(Nom) == feWord; }
bool EstFichierPDF(const std::string& Nom) { return ObtenirFormatFichierEtat(Nom) == fePDF; }
bool EstFichierCmt(const std::string& Nom) { return ObtenirFormatFichierEtat(Nom) == feCmt; }
bool EstEditionQR(const std::string& Nom) { return ObtenirFormatFichierEtat(Nom) == feQuickRep; }
// Case-sensitive, and independent of ObtenirFormatFichierEtat. A name shorter than four characters
// compares unequal.
bool EstReferenceGED(const std::string& Nom) { return Nom.substr(0, 4) == "GED:"; }

std::function<bool(const std::string&)> TChargerVRE::EstSurReseau = SystemeFichiersReseau;

void TChargerVRE::SetImpressionVRE(TImpressionVRE* Valeur) {
  // Binding the same engine again changes nothing, so lists or file names set by hand since then
  // are kept.
  if (Valeur == FMoteur) return;
  FMoteur = Valeur;
  ImpressionVRE = Valeur;
  // Null unbinds the engine but leaves the lists and file names of the previous one in place.
  if (!Valeur) return;
  Composants = &Valeur->Composants();
  Bandes = &Valeur->Bandes();
  Fichier = Valeur->FichierSource();
  FichierStyle = Valeur->FichierStyle;
}

// The kind of the source decides the route. For feCmt, feQuickRep and feInconnu neither branch
// runs: no component is added and no style is read.
void TChargerVRE::Charger() {
  // A starred source skips both existence tests, the one on the style file included.
  if (!Fichier.starts_with("*")) {
    if (!fs::exists(Fichier)) throw EMoteurImpression(ceOuvertureImpossible, Fichier);
    if (!FichierStyle.empty() && !fs::exists(FichierStyle)) throw EMoteurImpression(ceOuvertureImpossible, FichierStyle);
  }
  const TFormatEtat format = ObtenirFormatFichierEtat(Fichier);
  bool appliquerStyle = false;
  if (format == feVRE) {
    // True means that no record carries a style anchor. The style would have nothing to replace or
    // restyle, so its file is not read.
    const bool sansAncre = ChargerFichier(Fichier, nullptr, std::string());
    appliquerStyle = !FichierStyle.empty() && !sansAncre;
  } else if (format == feExcel || format == feWord || format == fePDF) {
    ChargerDocumentBureautique();
    appliquerStyle = !FichierStyle.empty();
  }
  if (appliquerStyle) {
    // Declared before the style is read, so the components already in it are freed if
    // ChargerFichier or AppliquerStyle throws.
    ListeTemporaire style;
    // Style backgrounds go to the head of the component list; the position restarts at 1 for each
    // load.
    FPositionStyle = 1;
    // The path of an office document goes along so that the style's OLE background can show it.
    // For a layout the empty string makes ChargerFichier drop that OLE background.
    const std::string document = (format == feExcel || format == feWord || format == fePDF) ? Fichier : std::string();
    ChargerFichier(FichierStyle, &style.liste, document);
    if (style.liste.NbComposants() > 0) AppliquerStyle(style.liste);
  }
  // Comes last because the style may have inserted components that need their band too.
  Bandes->TrouverComposantsEnfants(*Composants);
}

// With ListeStyle null the file is the document and fills the loader's lists; otherwise it is a
// style, whose anchored models go to ListeStyle. Returns true when no record, band or not, has a
// style anchor.
bool TChargerVRE::ChargerFichier(const std::string& Nom, TListeComposants* ListeStyle, const std::string& Document) {
  std::string lu = Nom;
  std::string extrait;
  if (KELZip::EstFichierZip(Nom)) {
    const std::string temp = KELChemin::GetCheminTempUtilisateur();
    std::string archive = Nom;
    try {
      if (EstSurReseau(Nom)) {
        // The archive is opened twice below, once for its entry name and once to extract it, so a
        // network file is first copied to the temp directory.
        archive = temp + "/$zip.vre";
        fs::copy_file(Nom, archive, fs::copy_options::overwrite_existing);
      }
      const std::string entree = KELZip::RetournerNomFichierDansZip(archive);
      if (entree.empty() || !KELZip::ExtraireArchive(archive, temp, false))
        throw EMoteurImpression(ceDecompressionImpossible, Nom);
      extrait = temp + "/" + entree;
      lu = extrait;
    } catch (const EMoteurImpression&) {
      // An engine error keeps its own code. Other standard exceptions, a failed copy for example,
      // become ceDecompressionImpossible with the name the caller gave, not the temp path.
      throw;
    } catch (const std::exception&) {
      throw EMoteurImpression(ceDecompressionImpossible, Nom);
    }
  }
  // The extracted copy goes whatever happens.
  struct Nettoyage {
    std::string f;
    ~Nettoyage() {
      // The error_code form of remove does not throw on a file system error, which matters in a
      // destructor that may run during another exception.
      std::error_code ec;
      if (!f.empty()) fs::remove(f, ec);
    }
  } nettoyage{extrait};

  // Declared after nettoyage, hence destroyed first: the stream is closed before the extracted
  // file is removed.
  std::ifstream f(lu, std::ios::binary);
  if (!f) throw EMoteurImpression(ceOuvertureImpossible, Nom);
  const std::vector<uint8_t> octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const TDocumentVRE doc = LireDocumentVRE(octets, Nom);
  // The header of a style file is ignored, so page settings come from the document.
  if (!ListeStyle) FHeader = doc.Header;

  bool sansAncre = true;
  for (const TEnregVRE& e : doc.Enregistrements) {
    // The pointer owns the component until a list takes it. If Coller throws, or a branch below
    // drops the component, it is freed here.
    std::unique_ptr<TCComposant> c(CreerComposantVRE(e.Type));
    // The component belongs to the engine before it reads its record: a workbook it loads then follows the
    // engine's recalculation rule.
    c->ImpressionVRE = ImpressionVRE;
    try {
      c->Coller(e.Corps);
    } catch (const std::exception&) {
      throw EMoteurImpression(ceFichierEndommage, Nom);
    }
    if (c->AncreStyle != esAucun) sansAncre = false;
    auto* bande = dynamic_cast<TCBande*>(c.get());
    if (!ListeStyle) {
      if (bande) {
        c.release();
        Bandes->Ajoute(bande, true);
      } else if (c->AncreStyle == esFDP && !FichierStyle.empty()) {
        // The style supplies the page background.
      } else {
        Composants->Ajoute(c.release());
      }
      continue;
    }
    // Bands of a style file are dropped at the end of the turn; the document keeps its own.
    if (bande) continue;
    if (c->AncreStyle == esFDP) {
      auto* ole = dynamic_cast<TCOle*>(c.get());
      if (ole && Document.empty()) continue;
      if (ole) {
        ole->AutoSize = true;
        ole->ChargerOle(Document);
      }
      c->ComposantStyle = true;
      // The position grows with each insertion, so several backgrounds keep their file order at 1,
      // 2, 3, ahead of the document's components.
      Composants->Insere(FPositionStyle++, c.release());
    } else {
      ListeStyle->Ajoute(c.release());
    }
  }
  return sansAncre;
}

void TChargerVRE::ChargerDocumentBureautique() {
  FHeader = TEnregHeader();
  FHeader.DefinirTypeAcces(taEnreg);
  FHeader.DefinirOrientation(poPortrait);
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({0, 0, 748, 1078});
  fond->ImpressionVRE = ImpressionVRE;
  Bandes->Ajoute(fond, true);
  // With a style file, the style's OLE background loads the document in ChargerFichier. Adding a
  // component here as well would place it twice.
  if (FichierStyle.empty()) {
    auto* ole = new TCOle;
    ole->AutoSize = true;
    ole->FeuilleExcelComplete = true;
    ole->ImpressionVRE = ImpressionVRE;
    ole->ChargerOle(Fichier);
    Composants->Ajoute(ole);
  }
}

// Copies the look of the style's models onto the components with the same anchor. Text and field
// codes are not touched, and a pair of unlike kinds, such as a label and a shape, is left as it
// is.
void TChargerVRE::AppliquerStyle(TListeComposants& ComposantsStyle) {
  for (int i = 1; i <= Composants->NbComposants(); ++i) {
    TCComposant* c = Composants->LComposant(i);
    if (c->AncreStyle == esAucun) continue;
    TCComposant* modele = nullptr;
    // Lists count from 1. The first model with the anchor wins.
    for (int k = 1; k <= ComposantsStyle.NbComposants() && !modele; ++k)
      if (ComposantsStyle.LComposant(k)->AncreStyle == c->AncreStyle) modele = ComposantsStyle.LComposant(k);
    if (!modele) continue;
    auto* label = dynamic_cast<TCLabel*>(c);
    auto* labelStyle = dynamic_cast<TCLabel*>(modele);
    auto* forme = dynamic_cast<TCShape*>(c);
    auto* formeStyle = dynamic_cast<TCShape*>(modele);
    if (label && labelStyle) {
      // Measured before the font is replaced. From 9 to 12 points the heights are 12 and 16
      // pixels, so ecart is -4: the top edge rises by 4 while the bottom edge stays, which keeps
      // the text's lower edge in line.
      const int32_t ecart = HauteurAbsolue(label->Font.Taille) - HauteurAbsolue(labelStyle->Font.Taille);
      label->Font = labelStyle->Font;
      label->SetColor(labelStyle->Color());
      label->Transparent = labelStyle->Transparent;
      if (ecart != 0) {
        TRectVRE r = label->BoundsRect();
        r.Top += ecart;
        label->SetBounds(r);
      }
    } else if (forme && formeStyle) {
      forme->Brush = formeStyle->Brush;
      forme->Pen = formeStyle->Pen;
      forme->SetColor(formeStyle->Color());
      if (forme->Shape() == cstRectangle && formeStyle->Shape() == cstRoundRect) forme->SetShape(cstRoundRect);
    }
  }
}

void ChargerFichierVRE(const std::string& Fichier, TEnregHeader& Header, TListeBandes& Bandes,
                       const std::string& FichierStyle, TListeComposants& Composants) {
  TChargerVRE c;
  c.Fichier = Fichier;
  c.FichierStyle = FichierStyle;
  c.Bandes = &Bandes;
  c.Composants = &Composants;
  c.Charger();
  // Reached on success alone: if Charger throws, Header is unchanged, but the lists may already
  // hold components that the caller has to free.
  Header = c.Header();
}

TFeuilleLue::TFeuilleLue(const std::string& Fichier) {
  try {
    ChargerFichierVRE(Fichier, Entete, bandes, std::string(), composants);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so a half-filled load is
    // freed here.
    Liberer();
    throw;
  }
}

TFeuilleLue::~TFeuilleLue() { Liberer(); }

void TFeuilleLue::Liberer() {
  composants.DetruireComposants();
  // The child lists still point at the components just destroyed. They are emptied before the
  // bands go, so that no band is destroyed while holding dead pointers.
  for (int i = 1; i <= bandes.NbComposants(); ++i) bandes.LComposant(i)->ComposantsEnfants().ToutEffacer();
  bandes.DetruireComposants();
}

// Police is written only when true is returned. Load errors pass through to the caller.
bool ObtenirPoliceZoneCommentaire(const std::string& FichierStyle, TPoliceCanevas& Police) {
  TFeuilleLue feuille(FichierStyle);
  TListeComposants& composants = feuille.composants;
  for (int i = 1; i <= composants.NbComposants(); ++i) {
    auto* l = dynamic_cast<TCLabel*>(composants.LComposant(i));
    if (l && l->AncreStyle == esCommentaire) {
      Police = l->Font;
      return true;
    }
  }
  return false;
}

void ListerRubriquesEtat(const std::string& Fichier, TStringList& ListeRubriques, bool Forcer, TStringList* ListeOle,
                         TStringList* ListeDynas, TStringList* ListeCalculs, TStringList* ListeCalculDynas) {
  const std::string index = CheminIndexVRE(Fichier);
  if (!Forcer && fs::exists(index)) {
    std::ifstream f(index, std::ios::binary);
    std::string ligne;
    while (std::getline(f, ligne)) {
      // The file is opened in binary mode, so a CRLF line end leaves its carriage return here.
      if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
      ligne = pagescode::DepuisANSI(ligne);
      const size_t egal = ligne.find('=');
      if (egal == std::string::npos) continue;
      const std::string genre = AnsiUpperCase(ligne.substr(0, egal));
      // The first equals sign splits the line, so a value may contain others: "TCRubrique=A=B"
      // gives "A=B".
      const std::string valeur = ligne.substr(egal + 1);
      TStringList* cible = nullptr;
      // A kind whose list is null is skipped, except TCCALCULDYNA, which falls back on
      // ListeRubriques. Index values keep their file order, with neither sorting nor removal of
      // duplicates.
      if (genre == "TCRUBRIQUE") cible = &ListeRubriques;
      else if (genre == "TCDYNA") cible = ListeDynas;
      else if (genre == "TCCALCULDYNA") cible = ListeCalculDynas ? ListeCalculDynas : &ListeRubriques;
      else if (genre == "TCCALCUL") cible = ListeCalculs;
      else if (genre == "TCOLE") cible = ListeOle;
      if (cible) cible->push_back(valeur);
    }
    return;
  }
  TFeuilleLue feuille(Fichier);
  TListeComposants& composants = feuille.composants;
  for (int i = 1; i <= composants.NbComposants(); ++i) {
    TCComposant* c = composants.LComposant(i);
    if (dynamic_cast<TCRubrique*>(c) || dynamic_cast<TCCalculDyna*>(c)) {
      std::string code = static_cast<TCChampDynamique*>(c)->Code();
      // Top 120 and Left 45 give the prefix "0012000045", so the sort below yields sheet order,
      // top to bottom then left to right. The ten characters stay in the list, and one code at two
      // places gives two entries.
      if (Forcer) code = Format("%05d%05d", c->Top(), c->Left()) + code;
      if (std::find(ListeRubriques.begin(), ListeRubriques.end(), code) == ListeRubriques.end())
        ListeRubriques.push_back(code);
    } else if (auto* ole = dynamic_cast<TCOle*>(c); ole && ListeOle) {
      ListeOle->push_back(ole->NomFichier());
    }
  }
  // Sorts the whole list, including what the caller had put in it. Codes that differ only by case
  // keep their order.
  std::stable_sort(ListeRubriques.begin(), ListeRubriques.end(),
                   [](const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); });
}

}  // namespace kel

namespace kel {

// Builds the records in three passes over the same child lists, then writes them at once. A
// component that is in no band's child list is not saved.
void EnregistrerFeuilleVRE(const std::string& NomFichierPhysique, const TEnregHeader& Header, TListeBandes& Bandes,
                           const TOptionsSauvegardeVRE& Options) {
  auto enregistrement = [](const TCComposant& c, bool dansRupture) {
    TEnregVRE e = c.Enregistrement();
    e.Rect() = RectVersDocument(e.Rect());
    // The type is tested first, so Champ() is called on merge-field records alone. The change is
    // made on the copy, not on the component.
    if (dansRupture && e.Type == teRubrique) e.Champ()->NiveauTab = ntDispo;
    return e;
  };
  auto estCalcul = [](const TCComposant* c) { return dynamic_cast<const TCCalcul*>(c) != nullptr; };
  auto estChart = [](const TCComposant* c) { return dynamic_cast<const TCChart*>(c) != nullptr; };
  std::vector<TEnregVRE> enregistrements;
  for (int i = 1; i <= Bandes.NbComposants(); ++i) {
    TCBande* b = Bandes.LComposant(i);
    const bool rupture = dynamic_cast<TCRupture*>(b) != nullptr;
    enregistrements.push_back(enregistrement(*b, false));
    for (int k = 1; k <= b->ComposantsEnfants().NbComposants(); ++k) {
      const TCComposant* c = b->ComposantsEnfants().LComposant(k);
      if (!estCalcul(c) && !estChart(c)) enregistrements.push_back(enregistrement(*c, rupture));
    }
  }
  for (int i = 1; i <= Bandes.NbComposants(); ++i) {
    TListeComposants& enfants = Bandes.LComposant(i)->ComposantsEnfants();
    for (int k = 1; k <= enfants.NbComposants(); ++k)
      if (estCalcul(enfants.LComposant(k))) enregistrements.push_back(enregistrement(*enfants.LComposant(k), false));
  }
  for (int i = 1; i <= Bandes.NbComposants(); ++i) {
    TListeComposants& enfants = Bandes.LComposant(i)->ComposantsEnfants();
    for (int k = 1; k <= enfants.NbComposants(); ++k)
      if (estChart(enfants.LComposant(k))) enregistrements.push_back(enregistrement(*enfants.LComposant(k), false));
  }
  EnregistrerFichierVRE(NomFichierPhysique, Header, enregistrements, Options);
}

}  // namespace kel
