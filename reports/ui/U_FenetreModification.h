// The layout sheet as a window (TCFenetre: a document's bands and components at their layout positions plus
// the 20-unit sheet margin, scrolled), the filling window over it (TCModification: the data fields of tab
// level ntModif typed into through an edit on the selected field, those of level ntInter selected for the
// program's events, the calculations following, the values stored on closing as FermeOp says), the
// page-background filling window that stores into the header's table, and the component a screen opens it
// with. The rules are the pure functions of reports/U_FeuilleVRE.h.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <string>

#include "reports/U_FeuilleVRE.h"

namespace kel {

class TCFenetre;
class TKELDataSet;

// The record chooser a choice-list field opens (TChoixEnreg): the rows of Donnees, searched on the field Champ
// from the text Depart, under the title Titre; true with the chosen row's value of Champ.
class IChoixEnreg {
public:
  virtual ~IChoixEnreg() = default;
  virtual bool Choisir(const std::string& Titre, TKELDataSet& Donnees, const std::string& Champ,
                       const std::string& Depart, std::string& Valeur) = 0;
};
// The chooser the choice-list fields open; null puts back the windows' own (a list of the values).
void InstallerChoixEnreg(IChoixEnreg* Choix);
IChoixEnreg& ChoixEnreg();

// The surface the sheet's components are drawn on.
class TFeuilleDessin : public QWidget {
public:
  explicit TFeuilleDessin(TCFenetre& Fenetre);

protected:
  void paintEvent(QPaintEvent* Evenement) override;
  void mousePressEvent(QMouseEvent* Evenement) override;
  void mouseDoubleClickEvent(QMouseEvent* Evenement) override;
  // The cursor of the component under the mouse.
  void mouseMoveEvent(QMouseEvent* Evenement) override;
  // The hint of the field under the mouse.
  bool event(QEvent* Evenement) override;

private:
  TCFenetre& FFenetre;
};

class TCFenetre : public QDialog {
public:
  explicit TCFenetre(QWidget* Parent = nullptr);
  ~TCFenetre() override;

  const std::string& NomFichier() const { return FNomFichier; }
  // Stored in upper case; the title is refreshed when the name changes.
  void SetNomFichier(const std::string& Valeur);
  TEnregHeader& Informations() { return FInformations; }
  TListeBandes& FondDePage() { return FFondDePage; }
  TCBande* BandeActive() const { return FBandeActive; }
  void SetBandeActive(TCBande* Valeur);
  bool FDP() const { return FFondDePage.NbComposants() == 1; }
  // A fillable sheet (the filling window), where bands are never shown active.
  virtual bool Remplissable() const { return false; }
  bool CompresserVRE = false;
  bool Indexer = false;

  void ReinitialiserInformations();
  void FeuilleVierge();
  virtual void MAJTitre();
  virtual void RecupererSurFeuille(const std::string& NomFichierPhysique);
  void EnregistrerFeuille(const std::string& NomFichierPhysique);
  virtual void AffilierComposant(TCComposant* Composant);
  virtual void ChangerSelection(TCComposant* CC, bool Multi) = 0;
  // A double click / a click on a component of the sheet (nothing by default).
  TCChampDynamique* FocaliserAvecTabulation(const TCComposant& Courant, TListeComposants& Liste, TNiveauTab Niveau,
                                            bool Shift);
  TCComposant* FocaliserComposant(const TCComposant& Courant, TListeComposants& Liste, TFleche Fleche);
  // The component under a point of the sheet (sheet units), the topmost one that is not a band.
  TCComposant* ComposantEn(int X, int Y);
  // The band under a point of the sheet (sheet units), or null.
  TCBande* BandeEn(int X, int Y);
  // A mouse button pressed on the sheet, a double click, the hint of a point (sheet units): nothing here.
  virtual void SourisEnfoncee(TCComposant*, Qt::MouseButton, const QPoint&, bool) {}
  virtual void DoubleClic(TCComposant*) {}
  virtual std::string Indication(TCComposant*) { return {}; }
  QScrollArea& Defilement() { return *FDefilement; }
  TFeuilleDessin& Feuille() { return *FFeuille; }
  virtual void DessinerComposant(ICanevas& Canevas, TCComposant& C);
  // Drawn over the components: the selection (nothing on the sheet itself).
  virtual void DessinerSelection(ICanevas&) {}
  // The cursor over a component of the sheet (none: the sheet's own).
  virtual Qt::CursorShape Curseur(TCComposant* C) const { return C ? Qt::CrossCursor : Qt::ArrowCursor; }
  // The sheet is shown scaled by this factor (1 at creation); the components keep their layout positions.
  double Echelle() const { return FEchelle; }
  void MettreAEchelle(double Facteur);
  // A rectangle of the sheet as shown, scaled.
  QRect RectAffiche(const TRectVRE& R) const;
  // The drawing surface sized to the bands as shown, plus the 20-unit margin.
  void AjusterTailleFeuille();

protected:
  virtual void TraiterTouche(int Touche);
  void keyPressEvent(QKeyEvent* Evenement) override;
  TListeComposants FComposantsHorsBande;

private:
  std::string FNomFichier = "SANSTITRE.VRE";
  TEnregHeader FInformations;
  TCBande* FBandeActive = nullptr;
  TListeBandes FFondDePage;
  QScrollArea* FDefilement;
  TFeuilleDessin* FFeuille;
  double FEchelle = 1;
};

enum TDirection : uint8_t { dAucune = 0, dSuivant, dPrecedent };
class TCModification;
using TModificationEvnt = std::function<void(TCModification& Feuille)>;
using TCaseValiderEvnt = std::function<void(TCChampDynamique& Champ, const std::string& AncienneValeur)>;
using TCaseKeyPressEvnt = std::function<void(TCChampDynamique& Champ, char32_t& Touche)>;
// A key pressed on the selected field; Touche set to 0 takes the key.
using TCaseKeyDownEvnt = std::function<void(TCChampDynamique& Champ, int& Touche, Qt::KeyboardModifiers Shift)>;
// A mouse button pressed on the selected field, at a point of the screen.
using TCaseMouseDownEvnt = std::function<void(TCChampDynamique& Champ, Qt::MouseButton Bouton, const QPoint& Global)>;
using TCEditHintEvnt = std::function<std::string(TCRubrique& Champ)>;

// The edit over the selected field.
class TCEdit : public QLineEdit {
public:
  TCEdit(TCModification& Fenetre);
  TCChampDynamique* Fils = nullptr;
  std::string AncienneValeur;
  bool ModeCalc = false;
  void Commencer(char32_t Car);
  // Places the edit over its field (grown by 3 on every side, as shown).
  void Placer();
  // The choice list of a choice-list field, opened by a typed character (which is dropped); the value chosen
  // is validated as with Enter.
  void OuvrirListeChoix(char32_t Car);
  // Validates the text into the field; false when it did not read (the field keeps its former value).
  bool Valider();
  void Quitter();

protected:
  void keyPressEvent(QKeyEvent* Evenement) override;
  bool focusNextPrevChild(bool) override { return false; }

private:
  TCModification& FFenetre;
  // Tab, Enter, Up or Down: the value validated, the edit left, the selection moved as the key says.
  void ValiderParTouche(int Touche, bool Shift);
};

class TCModification : public TCFenetre {
public:
  explicit TCModification(QWidget* Parent = nullptr);
  ~TCModification() override;

  bool Remplissable() const override { return true; }
  TFermeOp FermeOp = foDemander;
  bool Enregistre = false;
  TDirection Direction = dAucune;
  bool EtatModifie();
  TListeComposants& ListeRubriques() { return FListeRubriques; }
  TListeComposants& ListeCalculDynas() { return FListeCalculDynas; }
  TListeComposants& ListeCalcul() { return FListeCalcul; }
  TCChampDynamique* Selection() const { return FSelection; }
  TCEdit& Edit() { return *FEdit; }
  // The first band's height when the document was opened, as shown then (the zoom's reference).
  int32_t HauteurModif = 0;
  // F3 and F4: the sheet scaled by 80 % or 125 % within the bounds of FacteurZoomFeuille.
  void Zoomer(TZoomFeuille Zoom);

  std::function<void()> SurFormShow;
  TModificationEvnt SurRafraichissement;
  std::function<void(TCModification&)> SurFormClose;
  // Run last as the window closes, after the values were stored: Fermer set to false keeps it open.
  std::function<void(TCModification&, bool& Fermer)> SurControleFermeture;
  // A double click on a data field (selected first); without this event a field the window selects starts its edit.
  std::function<void(TCChampDynamique&)> SurCaseDblClick;
  // A click on a button of the sheet, after the button's own handler.
  TCBoutonEvnt SurClickBoutons;
  TCaseKeyPressEvnt SurCaseKeyPress;
  TCaseKeyDownEvnt SurCaseKeyDown;
  // Any button pressed on a field the window selects (the field selected first).
  TCaseMouseDownEvnt SurCaseMouseDown;
  TCaseValiderEvnt SurCaseValider;
  // The hint shown over a data field, none when empty.
  TCEditHintEvnt SurEditHint;
  // Each data field as the document is laid out (after the window's own colour for a typed field); its level
  // may change there.
  std::function<void(TCModification& Feuille, TCRubrique& Champ)> SurAffilierRubrique;

  void SourisEnfoncee(TCComposant* C, Qt::MouseButton Bouton, const QPoint& Global, bool Shift) override;
  void DoubleClic(TCComposant* C) override;
  std::string Indication(TCComposant* C) override;
  // The frame around the selected field: 3 units wide, red for a field of level ntInter, green otherwise, the
  // field grown by 3 units on every side.
  void DessinerSelection(ICanevas& Canevas) override;
  // The default cursor over what is not a data field; the hand over a field that can be selected, the "no"
  // cursor over the others.
  Qt::CursorShape Curseur(TCComposant* C) const override;

  void MAJTitre() override;
  void RecupererSurFeuille(const std::string& NomFichierPhysique) override;
  void ChangerSelection(TCComposant* CC, bool Multi) override;
  void Initialisation();
  void LancerCalculs();
  double ValeurDecimalRubrique(const std::string& CodeRub);
  void EnDecimalRubrique(const std::string& CodeRub, double ValeurRub, bool Ajout);
  void EnChaineRubrique(const std::string& CodeRub, const std::string& ValeurRub);
  // Stores the values typed (closing with validation).
  virtual void EnregistrerDonnees() = 0;
  // Starts editing the selected field (level ntModif only); with a character, the edit starts with it.
  void Edition(char32_t Car);
  void Calculatrice();
  // After an edit: other fields of the same code and the calculations follow.
  void ApresSaisie(TCChampDynamique& Champ, const std::string& Ancienne);

protected:
  void TraiterTouche(int Touche) override;
  void keyPressEvent(QKeyEvent* Evenement) override;
  void showEvent(QShowEvent* Evenement) override;
  void closeEvent(QCloseEvent* Evenement) override;
  bool focusNextPrevChild(bool Suivant) override;

private:
  // Tab on the window (backward with Shift): the next field to type into, or with Ctrl (or from a field that
  // can only be selected, when none follows) the next field that can only be selected.
  void Tabulation(bool Arriere, bool Ctrl);
  TListeComposants FListeRubriques;
  TListeComposants FListeCalculDynas;
  TListeComposants FListeCalcul;
  TCChampDynamique* FSelection = nullptr;
  TCEdit* FEdit;
};

// The mouse-wheel helper of the page-background window: a wheel turn moves the sheet's vertical scroll
// position by minus the wheel's delta (120 per notch), whatever the desktop's lines per notch.
class TMSWheel : public QObject {
public:
  TMSWheel(QScrollArea& Zone, QObject* Parent);
  ~TMSWheel() override;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  QScrollArea& FZone;
};

// The page-background filling window: the values go into the header's table.
class TFormModificationFDP : public TCModification {
public:
  explicit TFormModificationFDP(QWidget* Parent = nullptr);
  void EnregistrerDonnees() override;
  // Made at the first show, freed when the window closes.
  TMSWheel* MSWheel = nullptr;

protected:
  void showEvent(QShowEvent* Evenement) override;
  void closeEvent(QCloseEvent* Evenement) override;
};

// The component a screen opens a page-background document for filling with.
class TModificationFDP {
public:
  TModificationFDP();
  TFormModificationFDP& Feuille() { return *FFeuille; }
  bool JamaisValider() const { return FFeuille->FermeOp == foJamaisValider; }
  void SetJamaisValider(bool Valeur) { FFeuille->FermeOp = FermeOpJamaisValider(Valeur); }
  bool EtatModifie() { return FFeuille->EtatModifie(); }
  void Executer() { FFeuille->exec(); }
  void Fermer() { FFeuille->close(); }

private:
  std::unique_ptr<TFormModificationFDP> FFeuille;
};

}  // namespace kel
