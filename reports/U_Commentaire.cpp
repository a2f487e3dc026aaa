/*
 * Loads a comment zone's RTF file, replaces the codes in it with report values and draws the
 * result inside a shape. The text work goes to a renderer obtained from a registered factory when
 * the comment is constructed, so the factory must be set before that; without a renderer, loading
 * raises an error and drawing stops at the shape. ChargerFichierRTF fills the renderer and
 * DessinerForme then draws from it, with LgnDebut carrying the position from one call to the next.
 */
#include "reports/U_Commentaire.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_UtilsEditeur.h"

namespace kel {

const char* const RTFCommentaireVide =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\deflangfe1036{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New "
    "Roman;}}\\viewkind4\\uc1\\pard\\lang1036\\f0\\fs20\\par}";

namespace {
// Function-local statics are built on first use, so a factory can be registered even from another
// file's static initialisation.
std::mutex& VerrouFabrique() {
  static std::mutex m;
  return m;
}
TFabriqueTexteRiche& Fabrique() {
  static TFabriqueTexteRiche f;
  return f;
}

// The value kind a comment code's letter names.
bool TypeDeLettre(char c, uint8_t& Type) {
  // Type is written only for a known letter; callers must test the result.
  switch (c) {
    case 'A': Type = ktcAlphaNum; return true;
    case 'C': Type = ktcDate1; return true;
    case 'L': Type = ktcDate2; return true;
    case 'M': Type = ktcMonnetaire; return true;
    case 'N': Type = ktcNumerique; return true;
    case 'P': Type = ktcPourcentage; return true;
    case 'V': Type = ktcMonnetaireSansCts; return true;
    case 'W': Type = ktcMonnetaireSansZero; return true;
    case 'Z': Type = ktcMonnetaireSansZeroEtCts; return true;
    default: return false;
  }
}
}  // namespace

void DefinirFabriqueTexteRiche(TFabriqueTexteRiche F) {
  std::lock_guard<std::mutex> v(VerrouFabrique());
  Fabrique() = std::move(F);
}

std::unique_ptr<IRenduTexteRiche> CreerRenduTexteRiche() {
  std::lock_guard<std::mutex> v(VerrouFabrique());
  // The factory runs with the lock held, so it must not call back into these two functions: the
  // mutex is not recursive.
  return Fabrique() ? Fabrique()() : nullptr;
}

TCCommentaire::TCCommentaire() : FRendu(CreerRenduTexteRiche()) {
  Font = {"Times New Roman", 8, 0, clBlack};
  SetBounds({0, 0, 256, 128});
}

TCCommentaire::~TCCommentaire() = default;

void TCCommentaire::SetPageComplete(bool Value) {
  FPageComplete = Value;
  // Switching the mode off only clears the flag; the earlier bounds, brush and outline are not
  // restored.
  if (!Value) return;
  if (GetBandeMere()) SetBounds(GetBandeMere()->BoundsRect());
  Brush.Style = bsClear;
  SetContour(0);
}

void TCCommentaire::MesurerPage() {
  if (!FRendu) return;
  // 15 twips a unit. With a resolution of 96 and a pen of 0, the margin is 12 * 1440 / 96 = 180
  // twips, so a Width() of 256 gives 3840 - 180 = 3660.
  const int32_t enTwips = 1440 / 96;
  const int32_t marge = (Pen.Largeur + 12) * 1440 / ResolutionEcran();
  FRendu->DefinirPage(Width() * enTwips - marge, Height() * enTwips - marge, marge);
}

// A code is a name, optionally followed by "#", a source (R: field of Donnees, D: the
// SurCodeCommentaire handler), a type letter and "D" for right alignment. "total#rmd" reads field
// TOTAL as a monetary value, right-aligned on 12 characters. Without "#", the handler supplies an
// alphanumeric value.
std::string TCCommentaire::EvaluerCode(const std::string& CodeBrut) {
  try {
    const std::string code = AnsiUpperCase(CodeBrut);
    const size_t diese = code.find('#');
    if (diese == std::string::npos) {
      if (!SurCodeCommentaire) return "#VALEUR";
      TCDyna d;
      d.TypeChamp = ktcAlphaNum;
      d.SetCode(code);
      SurCodeCommentaire(d);
      return d.EnChaineFormatee();
    }
    const std::string suite = code.substr(diese + 1);
    uint8_t type = 0;
    if (suite.size() < 2 || (suite[0] != 'R' && suite[0] != 'D') || !TypeDeLettre(suite[1], type))
      throw EMoteurImpression(ceErreurFormatage, CodeBrut);
    const bool droite = suite.size() >= 3 && suite[2] == 'D';
    const std::string champ = code.substr(0, diese);
    std::string resultat;
    if (suite[0] == 'D') {
      if (!SurCodeCommentaire) return "#VALEUR";
      TCDyna d;
      d.TypeChamp = type;
      d.SetCode(champ);
      SurCodeCommentaire(d);
      resultat = d.EnChaineFormatee();
    } else {
      TCRubrique r;
      r.TypeChamp = type;
      r.SetCode(champ);
      r.Donnees = Donnees;
      // The data set is closed again only if it was opened here; one already active stays open for
      // its user.
      const bool ouvrir = Donnees && !Donnees->Active();
      if (ouvrir) Donnees->Open();
      r.Fusion();
      if (ouvrir) Donnees->Close();
      resultat = r.Caption;
    }
    return droite ? Format("%12s", resultat) : resultat;
  } catch (const std::exception&) {
    // Also catches the format error raised above, so a bad code shows as "#VALEUR" in the text and
    // the other codes are still replaced.
    return "#VALEUR";
  }
}

void TCCommentaire::ChargerFichierRTF() {
  const std::string chemin = Chemin.empty() ? Fichier : (std::filesystem::path(Chemin) / Fichier).string();
  if (!FRendu) throw EMoteurImpression(ceErreurCommentaires, chemin);
  // A missing file is created with an empty document and the renderer is emptied; font, codes and
  // measuring are skipped. The flush test catches a failed opening as well as a failed write.
  if (!std::filesystem::exists(chemin)) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << RTFCommentaireVide;
    if (!f.flush()) throw EMoteurImpression(ceErreurCommentaires, chemin);
    FRendu->Vider();
    return;
  }
  std::ifstream f(chemin, std::ios::binary);
  if (!f) throw EMoteurImpression(ceErreurCommentaires, chemin);
  const std::string rtf((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  FRendu->Vider();
  FRendu->ChargerRTF(rtf);
  TPoliceCanevas police;
  if (ImpressionVRE && ImpressionVRE->PoliceZoneCommentaire(police)) FRendu->AppliquerPolice(police);
  if (SurCodeCommentaire) {
    FRendu->RemplacerCodes([this](const std::string& code) {
      std::string r = EvaluerCode(code);
      std::erase(r, '[');
      std::erase(r, ']');
      return r;
    });
  }
  // Comes after the replacement, because inserted values can themselves end in blanks.
  FRendu->SupprimerBlancsFinaux();
  MesurerPage();
}

void TCCommentaire::DessinerForme(ICanevas& Canevas, const TRectVRE& R, TDestinationImpression DestImp) {
  TCShape::DessinerForme(Canevas, R, DestImp);
  // In the design window only the shape is drawn, and LgnDebut is left unchanged.
  if (DestImp == diFenModif || !FRendu) return;
  MesurerPage();
  if (FPageComplete) {
    FRendu->DessinerPage(Canevas, NumeroDePageLocal, R);
    // Here LgnDebut is a flag, not a line: of 3 pages, page 2 leaves 1 (more to come) and page 3
    // leaves 0.
    LgnDebut = FRendu->NbPages() > NumeroDePageLocal ? 1 : 0;
    return;
  }
  int32_t a = Pen.Largeur + 12;
  if (DestImp == diImprimante && TImprimantesGlobales::ImprimanteGlobale) {
    // On the printer the inset scales with the height it reports: 2156 doubles the 12 units to 24.
    const int32_t h = TImprimantesGlobales::ImprimanteGlobale->InfosMargesImp().Hauteur;
    a = MulDiv(12, h, 1078) + MulDiv(Pen.Largeur, h, 1078);
  }
  const TRectVRE zone{R.Left + a, R.Top + a, R.Right, R.Top + a + (R.Bottom - R.Top + 1 - 2 * a)};
  // The returned value is where the next call resumes, so LgnDebut must be reset before drawing
  // the text from its start again.
  LgnDebut = FRendu->DessinerLignes(Canevas, LgnDebut, zone);
}

TCorpsVRE TCCommentaire::Copier() const {
  return TCorpsCommentaire{BlocForme(), {Font.Style, Font.Nom, Font.Taille, Font.Couleur}, Chemin, Fichier, Alignement};
}

void TCCommentaire::Coller(const TCorpsVRE& Corps) {
  const auto* c = std::get_if<TCorpsCommentaire>(&Corps);
  if (!c) throw EMoteurImpression(ceFichierEndommage, "Corps d'enregistrement incohérent");
  AppliquerBlocForme(c->Forme);
  // The record stores the style first, whereas Font takes name, size, style, colour; keep both
  // orders in step with Copier.
  Font = {c->Police.Nom, c->Police.Taille, c->Police.Style, c->Police.Couleur};
  Chemin = c->Chemin;
  Fichier = c->Fichier;
  // An alignment value beyond taCentre falls back to left instead of being cast to an undefined
  // one.
  Alignement = c->Alignement <= taCentre ? static_cast<TAlignementTexte>(c->Alignement) : taGauche;
}

}  // namespace kel
