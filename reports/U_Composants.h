// The components of a statement layout: the base TCComposant (bounds, caption, font and colours of the
// label it stands on, device mapping, canvas of a destination, its record), the fixed texts (TCLabel,
// TCLabelCourt, TCXLabel, TCTampon), the shapes and lines (TCShape, TCHBLigne, TCLigneDer), the bands
// (TCBande, TCRupture), the record part of the value-carrying fields (TCChampDynamique), and the two lists
// that hold a document's components and bands. Components draw through ICanevas; on-screen painting of the
// design sheet belongs to the windows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/evaluator/TEvaluateur.h"
#include "reports/ICanevas.h"
#include "reports/U_FormatVRE.h"
#include "reports/U_MoteurImpression.h"

namespace kel {

class TCBande;
class TCChampDynamique;

// A position outside a list.
KEL_CLASSE_EXCEPTION(EListError, Exception);

// What a component needs of the engine document it belongs to.
class IDocumentVRE {
public:
  virtual ~IDocumentVRE() = default;
  // The document's own PDF printer, or null (the program-wide one then serves).
  virtual IImprimantePDF* ImprimantePDF() const = 0;
  // 1078 in portrait, 748 in landscape.
  virtual int32_t HauteurPage() const = 0;
  // The comment-zone font of the document's style file; false without one.
  virtual bool PoliceZoneCommentaire(TPoliceCanevas& Police) const {
    (void)Police;
    return false;
  }
  // Before a workbook of the document's OLE components is pictured: the document's own recalculation
  // rule; raises when it cannot be applied.
  virtual void ForcerRecalculClasseur() {}
};

// a x b / c in 64 bits, rounded to the nearest, halves away from zero; -1 when c is 0 or the result does not
// fit 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);
// Nearest integer, halves to even.
int32_t Arrondir(double x);

class TCComposant {
public:
  TCComposant();
  virtual ~TCComposant() = default;
  TCComposant(const TCComposant&) = delete;
  TCComposant& operator=(const TCComposant&) = delete;

  // ---- The label control underneath ----
  TRectVRE BoundsRect() const { return FBounds; }
  virtual void SetBounds(const TRectVRE& R) { FBounds = R; }
  int32_t Left() const { return FBounds.Left; }
  int32_t Top() const { return FBounds.Top; }
  int32_t Width() const { return FBounds.Largeur(); }
  int32_t Height() const { return FBounds.Hauteur(); }
  void SetWidth(int32_t w) { FBounds.Right = FBounds.Left + w; }
  void SetHeight(int32_t h) { FBounds.Bottom = FBounds.Top + h; }
  std::string Caption;
  TPoliceCanevas Font;
  TAlignementTexte Alignment = taGauche;
  bool AutoSize = false;
  bool Transparent = false;
  virtual TColor Color() const { return FColor; }
  virtual void SetColor(TColor c) { FColor = c; }

  // ---- The component ----
  TEltStyle AncreStyle = esAucun;
  int32_t NumeroDePageLocal = 0;
  int32_t Tag2 = 0;
  bool ComposantStyle = false;
  IDocumentVRE* ImpressionVRE = nullptr;
  bool ModeConception() const { return FModeConception; }
  virtual void SetModeConception(bool Value) { FModeConception = Value; }
  virtual TCBande* GetBandeMere() const { return FBandeMere; }
  virtual void SetBandeMere(TCBande* Value) { FBandeMere = Value; }

  virtual TTypeEnreg GetTypeEnreg() const = 0;
  size_t GetTailleEnreg() const { return TailleCorpsVRE(GetTypeEnreg()); }
  // The record body of the component, and the component from a body of its kind.
  virtual TCorpsVRE Copier() const = 0;
  virtual void Coller(const TCorpsVRE& Corps) = 0;
  // The record as the file holds it (the index line follows the class).
  virtual TEnregVRE Enregistrement() const { return {GetTypeEnreg(), Copier()}; }
  // Kind byte and body.
  void Ecrire(EcrivainOctets& E) const;
  // A body of the file version (the kind byte read), older bodies converted and field types renumbered.
  void Lire(int Version, LecteurOctets& L);

  // The device rectangle of the component for the destination; each kind then draws itself.
  virtual void Imprime(TDestinationImpression DestImp, TRectVRE& R);
  // The canvas of a destination.
  ICanevas& ObtenirCanevas(TDestinationImpression DestImp) const;
  // In design mode, the style anchor's tag in the top-right corner.
  void DessinerAncreStyle(ICanevas& Canevas) const;
  static std::string EtiquetteAncreStyle(TEltStyle Style);
  // The component's bounds mapped to the destination's device (what Imprime computes before drawing).
  TRectVRE RectangleDestination(TDestinationImpression DestImp) const;
  // Device units a layout unit: on paper the printable height over the page's, elsewhere 1 (the recorders and
  // the PDF printer draw at the layout's resolution).
  static double EchelleDestination(TDestinationImpression DestImp);

protected:
  IImprimantePDF* ImprimantePDFDuDocument() const;

private:
  TRectVRE FBounds;
  TColor FColor = clWhite;
  bool FModeConception = false;
  TCBande* FBandeMere = nullptr;
};

// ---- Texts ----

class TCLabel : public TCComposant {
public:
  TCLabel();
  bool RetourALaLigne = false;
  bool DessinerTexte = true;
  bool Invisible() const { return Font.Couleur == Color(); }

  TTypeEnreg GetTypeEnreg() const override { return teLabel; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
  void Imprime(TDestinationImpression DestImp, TRectVRE& R) override;

  // The label on its own surface on screen: an invisible label shows its caption in red in design mode and
  // nothing otherwise; then the style anchor's tag.
  void DessinerConception(ICanevas& Canevas) const;
  // The text wrapped to a width: CRLF inserted after blanks, paragraph by paragraph.
  static std::string CouperTexte(ICanevas& Canevas, const std::string& Texte, int32_t Largeur);

protected:
  TBlocLabel BlocLabel() const;
  void AppliquerBlocLabel(const TBlocLabel& B);
  // Font and brush of the destination's canvas from the label (steps shared with the rotated label).
  void PreparerCanevas(ICanevas& Canevas) const;
};

class TCLabelCourt : public TCLabel {
public:
  TTypeEnreg GetTypeEnreg() const override { return teLabelCourt; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
};

class TCXLabel : public TCLabel {
public:
  TCXLabel();
  int32_t Angle() const { return FAngle; }
  // Reduced modulo 360 keeping its sign, then into -180..180.
  void SetAngle(int32_t Value);
  bool Relief = false;

  TTypeEnreg GetTypeEnreg() const override { return teXLabel; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
  void Imprime(TDestinationImpression DestImp, TRectVRE& R) override;
  // Draws the turned caption in its box whose top-left corner is (X, Y); an angle of -180 raises
  // EMathError "XLabel : angle impossible à calculer !".
  void DessinerTexteIncline(ICanevas& Canevas, int32_t X, int32_t Y, bool Redimensionner);

private:
  int32_t FAngle = 0;
};

class TCTampon : public TCXLabel {
public:
  bool Temporaire = false;
};

// ---- Shapes, lines, bands ----

enum TCShapeType : uint8_t {
  cstRectangle = 0, cstRoundRect, cstEllipse, cstVGLigne, cstVDLigne, cstHHLigne, cstHBLigne, cstGDLigne,
  cstDGLigne, cstHGArc, cstHDArc, cstBDArc, cstBGArc, cstPoints,
};

struct TCrayonForme {
  TColor Couleur = clBlack;
  int32_t Largeur = 1;
  TStyleCrayon Style = psInsideFrame;
};
struct TBrosseForme {
  TColor Couleur = clWhite;
  TStyleBrosse Style = bsClear;
};

class TCShape : public TCComposant {
public:
  TCShape();
  TCrayonForme Pen;
  TBrosseForme Brush;
  int32_t Contour() const { return FContour; }
  void SetContour(int32_t Value);
  TCShapeType Shape() const { return FShape; }
  void SetShape(TCShapeType Value);
  TColor Color() const override { return Brush.Couleur; }
  void SetColor(TColor c) override;

  TTypeEnreg GetTypeEnreg() const override { return teShape; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
  void Imprime(TDestinationImpression DestImp, TRectVRE& R) override;
  virtual void DessinerForme(ICanevas& Canevas, const TRectVRE& R, TDestinationImpression DestImp);

protected:
  TBlocForme BlocForme() const;
  void AppliquerBlocForme(const TBlocForme& B);

private:
  int32_t FContour = 1;
  TCShapeType FShape = cstRectangle;
};

class TCHBLigne : public TCShape {
public:
  TCHBLigne() { SetShape(cstHBLigne); }
};

class TCLigneDer : public TCHBLigne {
public:
  int32_t HauteurBDP = 0;
  TTypeEnreg GetTypeEnreg() const override { return teLigneDer; }
  void Imprime(TDestinationImpression DestImp, TRectVRE& R) override;
};

enum TTypeBande : uint8_t { tbFDP = 0, tbHautDePage, tbDetail, tbBasDePage, tbDebutRupture, tbFinRupture,
                            tbComplementaire, tbEnfant };

class TListeComposants;

class TCBande : public TCShape {
public:
  TCBande();
  ~TCBande() override;
  TListeComposants& ComposantsEnfants() { return *FComposantsEnfants; }
  TTypeBande TypeBande() const { return FTypeBande; }
  void SetTypeBande(TTypeBande Value);
  bool Active = false;
  bool Grille = false;
  bool Modifie = false;
  bool Masquer = false;
  uint32_t NbCC = 0;
  uint32_t NumeroCC = 0;
  int32_t CodeEnreg = 0;
  std::string Nom;

  TTypeEnreg GetTypeEnreg() const override { return teBande; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
  void Imprime(TDestinationImpression DestImp, TRectVRE& R) override;
  // The band on the design sheet (its own surface; FeuilleConception false on a fillable sheet): fill,
  // outline, centimetre grid, role caption.
  void DessinerConception(ICanevas& Canevas, bool FeuilleConception) const;
  // "Haut de page", "Détail", ... as the design sheet names the band's role.
  std::string LibelleRole() const;

protected:
  TBlocBande BlocBande() const;
  void AppliquerBlocBande(const TBlocBande& B);

private:
  TListeComposants* FComposantsEnfants;
  TTypeBande FTypeBande = tbFDP;
};

class TCRupture : public TCBande {
public:
  TCRupture();
  std::string Champ = "RIEN";
  bool Lecture = false;
  bool NouvellePage = false;
  TTypeEnreg GetTypeEnreg() const override { return teRupture; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
};

// The base of the value-carrying fields: a label identified by a code, holding a value as text and showing
// it formatted by its kind. The kinds are in reports/U_ChampsValeur.h.
class TCChampDynamique;
using TComposantEvnt = std::function<void(TCChampDynamique& Champ)>;

class TCChampDynamique : public TCLabel {
public:
  TCChampDynamique();
  const std::string& Code() const { return FCode; }
  // At most 128 characters; the caption becomes "[" code "]".
  virtual void SetCode(const std::string& Value);
  uint8_t TypeChamp = 1;  // tcNumerique
  uint8_t TypeChampOrg() const { return FTypeChampOrg; }
  std::string FormatPerso;
  TNiveauTab NiveauTab = ntDispo;
  TComposantEvnt SurAvantImpression;
  TComposantEvnt SurApresImpression;

  const std::string& EnChaine() const { return FValeur; }
  void SetEnChaine(const std::string& Value);
  // The value read with the program's number format; "#DPZ" raises EZeroDivide "Divisé par zéro !".
  double EnDecimal() const;
  void SetEnDecimal(double Value);
  // The value shown by kind; "#VALEUR" when it cannot be formatted.
  std::string EnChaineFormatee() const;

  // Computes or fetches the value; abstract here (EAbstractError).
  virtual void Evaluer();

  TTypeEnreg GetTypeEnreg() const override { return teDyna; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
  // A plain dynamic field writes no index line.
  TEnregVRE Enregistrement() const override { return {GetTypeEnreg(), Copier(), false}; }
  void Imprime(TDestinationImpression DestImp, TRectVRE& R) override;

protected:
  TBlocChamp BlocChamp() const;
  void AppliquerBlocChamp(const TBlocChamp& B);

private:
  std::string FCode;
  uint8_t FTypeChampOrg = 1;
  std::string FValeur;
};

// ---- Pictures, office documents, buttons ----

// What the components need of the platform to load pictures and office documents; a program with Qt
// installs them (reports/qt/), a program without leaves them empty and such content fails to load.
struct TRessourcesComposants {
  // The picture's size in pixels; false when the file cannot be read as a picture.
  static std::function<bool(const std::string& Fichier, int32_t& Largeur, int32_t& Hauteur)> TailleImage;
  // Renders an office document (the whole sheet or its print area for a workbook) and keeps the picture
  // for drawing; false (or a raise) when it cannot.
  static std::function<bool(const std::string& Fichier, bool FeuilleComplete, int32_t& Largeur, int32_t& Hauteur)>
      ChargerDocument;
};

class TCImage : public TCComposant {
public:
  TCImage();
  const std::string& NomFichier() const { return FNomFichier; }
  bool Transparence = false;
  // The picture of the file; with Redimensionner the component takes its size. A failure shows the file's
  // name followed by "?".
  void ChargerFichier(const std::string& Nom, bool Redimensionner);
  bool Chargee() const { return Caption.empty(); }
  TTypeEnreg GetTypeEnreg() const override { return teImage; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
  void Imprime(TDestinationImpression DestImp, TRectVRE& R) override;
  // The picture stretched into R (on screen with diPrevu), or its framed caption but for diNeant.
  void Dessiner(ICanevas& Canevas, const TRectVRE& R, TDestinationImpression DestImp) const;

private:
  std::string FNomFichier;
};

class TCOle : public TCComposant {
public:
  TCOle();
  const std::string& NomFichier() const { return FNomFichier; }
  bool FeuilleExcelComplete = false;
  // Loads the document unless it is the one already loaded; a failure shows the file's name and "?". A
  // workbook is pictured recalculated (its links updated), under its engine's recalculation rule.
  void ChargerOle(const std::string& Fichier);
  void Rafraichir();
  void ExecuterMacro() {}
  bool Chargee() const { return Caption.empty() && !FNomFichier.empty(); }
  TTypeEnreg GetTypeEnreg() const override { return teOle; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
  void Imprime(TDestinationImpression DestImp, TRectVRE& R) override;
  // The document's picture stretched into R (on screen with diFenModif), or its framed caption but for diNeant.
  void Dessiner(ICanevas& Canevas, const TRectVRE& R, TDestinationImpression DestImp) const;

private:
  std::string FNomFichier;
  int32_t FLargeurImage = 0;
  int32_t FHauteurImage = 0;
};

class TCBouton;
using TCBoutonEvnt = std::function<void(TCBouton& Bouton)>;

// A push button that acts only in a fillable document; it prints nothing.
class TCBouton : public TCComposant {
public:
  TCBouton();
  std::string Libelle = "...";
  std::string Instructions;
  TCBoutonEvnt SurClick;
  void BoutonClick() {
    if (SurClick) SurClick(*this);
  }
  // The button's face on the design sheet (the component's own surface).
  void DessinerConception(ICanevas& Canevas) const;
  TTypeEnreg GetTypeEnreg() const override { return teBouton; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;
  void Imprime(TDestinationImpression DestImp, TRectVRE& R) override { TCComposant::Imprime(DestImp, R); }
};

// A new component of the class a record kind is read into; ceFichierEndommage for a kind no class reads.
TCComposant* CreerComposantVRE(TTypeEnreg Type);

// ---- Lists ----

// Components addressed from 1, not owned; value-carrying fields indexed by code, case ignored, first wins.
class TListeComposants {
public:
  virtual ~TListeComposants() = default;
  virtual void DetruireComposants();
  virtual int RechercherComposant(const TCComposant* Composant) const;
  virtual void Ajoute(TCComposant* Composant);
  virtual TCComposant* Supprime(int Numero);
  virtual void Insere(int Numero, TCComposant* Composant);
  virtual void Echange(int Numero1, int Numero2);
  virtual void ToutEffacer();
  TCComposant* LComposant(int Numero) const;
  int NbComposants() const { return static_cast<int>(FListe.size()); }
  // The field of that code (at most 128 characters): the index, else a scan that respects case.
  TCChampDynamique* Champ(const std::string& Code);
  // Every calculation field of the list computes again at its next evaluation.
  void InvaliderChampsdeCalcul();

protected:
  void VerifierPosition(int Numero, int Max) const;
  void IndexerChamp(TCComposant* Composant);
  std::vector<TCComposant*> FListe;
  std::map<std::string, TCChampDynamique*> FIndexChamp;  // keys in upper case
};

class TListeBandes : public TListeComposants {
public:
  void DetruireComposants() override;
  void Ajoute(TCBande* Bande, bool Recalculer);
  TCBande* Supprime(int Numero, bool Recalculer);
  void Insere(int Numero, TCBande* Bande, bool Recalculer);
  TCBande* LComposant(int Numero) const { return static_cast<TCBande*>(TListeComposants::LComposant(Numero)); }
  int32_t DebutX() const { return FListe.empty() ? 20 : FListe.front()->Left(); }
  int32_t DebutY() const { return FListe.empty() ? 20 : FListe.front()->Top(); }
  void RecalculerHauteurBandes();
  void TrouverComposantsEnfants(TListeComposants& ListeComposants);
  TCBande* TrouverBandeMere(const TCComposant* Composant) const;
  int RechercherBande(TTypeBande Typologie, int Deb) const;
  TCBande* TrouverBande(const std::string& Nom) const;

private:
  using TListeComposants::Ajoute;
  using TListeComposants::Insere;
  using TListeComposants::Supprime;
};

}  // namespace kel
