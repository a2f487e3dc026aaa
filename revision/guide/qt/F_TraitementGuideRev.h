// "Guide de révision" on Qt 6 Widgets, over revision/guide/GenerationGuide.h: generates (regenerates, updates) the
// guide of the current exercise end and lets the reviewer answer it question by question (visa, rich-text
// answer), an answer bringing in or removing the follow-up chains; and the choice window shown before an
// existing guide is overwritten. The guide is read from GUIDE_REVISION each time it changes; the window holds
// the GR_CODE of its rows in the order of the guide (GR_ORDRE, or chapter and question). Each question shows its
// title and statement, its cycle, account root and label, and the letter paragraphs it offers the notes'
// recipients (one tab per recipient of the firm, a menu to copy them into the recipient's note). Its place and
// size are kept under "Software\VELTA-ROMIS\Global\Fenetres". Main thread, the dossier and the guide databases
// open.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <cstdint>
#include <string>
#include <vector>

#include "revision/guide/GenerationGuide.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormSelectionChapitre;

// "Avertissement": "Continuer" (mrYes), "Mise à jour" (mrNo, the default), "Abandon" (mrCancel).
class TFormChoixTraitementGuideRev : public QDialog {
  Q_OBJECT
public:
  explicit TFormChoixTraitementGuideRev(QWidget* Parent = nullptr);
  QPushButton *BitBtnContinuer, *BitBtnMiseAJour, *BitBtnAbandon;
};

class TFormTraitementGuideRev : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormTraitementGuideRev(QWidget* Parent = nullptr);
  ~TFormTraitementGuideRev() override;

  // The operations on the guide rows, with the window's state (FCycleSelect, bMajGuideRev, bQuestOuiNon...).
  TGenerationGuide Guide;
  bool bTriQuestion = false;
  bool FEviterQAyantR = false;

  // The generation entry: the guide made, regenerated or updated, then shown on its first unanswered question
  // (modally when AfficherFenetre; the view of one cycle is always shown).
  void AfficherFeuille(bool AfficherFenetre);
  // Reponse '\0': the window opened on row GrCode; a visa letter: recorded on that row, the window not opened.
  void AppelQuestionGuide(int32_t GrCode, char Reponse, bool Grille);

  // The buttons' actions.
  void Valider();
  void Devalider();
  void Premier();
  void Precedent();
  void Suivant();
  void Dernier();

  // The recipient tabs: "#REF_BIBLIO" then each DN_CODE of the firm (tab i is ListeCodeDN[i + 1]).
  void PreparerDestinataires();
  // The menu of the tab's recipient, shown under the tab.
  void MenuDestinataire(int Onglet);
  // The paragraphs of recipient Dn for the current question, assembled in the first hidden editor; false without.
  bool AssemblerParagraphes(const std::string& Dn);
  // "Modifier la note", "Copier le paragraphe dans le presse papier", "Ajout du paragraphe à la note".
  void ModifierNote(const std::string& Dn);
  void CopierParagraphe(const std::string& Dn);
  void AjouterParagraphe(const std::string& Dn);
  // The text of a right click on a tab: the plain text of the paragraphs, or "Pas de lettre définie".
  std::string InformationDestinataire(const std::string& Dn);
  void RefBiblio();
  void DocumentsGED();
  void ReponsesAnterieures();

  int32_t Gr_Code() const;
  int Compteur() const { return FPosition + 1; }
  int NbQuestions() const { return static_cast<int>(FLignes.size()); }

  TFormSelectionChapitre* SelectionChapitre;
  QPushButton *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier;
  QRadioButton *RadioOui, *RadioNon, *RadioSansObjet;
  QButtonGroup* GroupeVisa;
  QTextEdit* RichEditReponse;
  QPushButton *BitBtnValider, *BitBtnDevalider, *BitBtnFermer;
  // "Ann&uler": the row shown again as stored, the visa and answer typed since dropped.
  QPushButton* BitBtnAnnuler;
  QCheckBox* CheckBoxEviter;
  QLabel *LabelNumero, *LabelTotal;
  QLineEdit *EditChapitre, *EditQuestion, *EditCycle, *EditCompte, *EditLibelle;
  QTextEdit *RichEditTitre, *RichEditEnonce;
  QPushButton* BitBtnCopierEnonce;
  QPushButton *BitBtnRefBiblio, *BitBtnDocGED, *BitBtnNx;
  QLabel* ImageDocument;
  // The answer's tool bar: cut, copy, paste, bold, italic, underline, left, centre, right, font, undo.
  QWidget* BarreReponse;
  QToolButton *BoutonCouper, *BoutonCopier, *BoutonColler, *BoutonGras, *BoutonItalique, *BoutonSouligne, *BoutonGauche,
      *BoutonCentre, *BoutonDroite, *BoutonPolice, *BoutonAnnuler;
  QTabBar* TabSetDestinataires;
  QMenu* PopupMenuDestinataire;
  QAction *ActionModifierNote, *ActionCopierParagraphe, *ActionAjouterParagraphe;
  // The two hidden editors the paragraphs are assembled in.
  QTextEdit *RichEditLettre1, *RichEditLettre2;
  std::vector<std::string> ListeCodeDN, ListeDNCodeQuestion;

protected:
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  // F7 previous, Shift+F7 first, F8 next, Shift+F8 last.
  void KeyDown(QKeyEvent* Event) override;

private:
  bool FiltrerGuide(int32_t Gen);
  void AllerPremiereNonRepondue();
  void Afficher();
  void MajVisa();
  std::string VisaChoisi() const;
  std::string VisaLigne() const;
  bool ExisteDoc() const;
  bool PeutFermer();
  void Avancer(const std::string& PremiereSuite);
  void ChargerLignes();
  bool Generer(const std::string& Texte);
  void MajBoutonsFormat();
  void MajDocument();
  void MajOnglets();
  bool FExisteDoc = false;
  std::string FDestinataireMenu;

  std::string FFiltreCycle;
  int32_t FGen = 0;
  std::vector<int32_t> FLignes;
  int FPosition = 0;
  bool ValiderQuestion = true;
};

// The year-end assistant entry of the guide: the window made for the call on one cycle ('*': every cycle) and its
// generation entry run without showing the window, but for the view of one cycle's questions.
void LancerGuideRevision(char Cycle);

}  // namespace kel
