// "Guide de révision" on Qt 6 Widgets, over revision/guide/GenerationGuide.h: generates (regenerates, updates) the
// guide of the current exercise end and lets the reviewer answer it question by question (visa, rich-text
// answer), an answer bringing in or removing the follow-up chains; and the choice window shown before an
// existing guide is overwritten. The guide is read from GUIDE_REVISION each time it changes; the window holds
// the GR_CODE of its rows in the order of the guide (GR_ORDRE, or chapter and question). Main thread, the
// dossier and the guide databases open.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <cstdint>
#include <string>
#include <vector>

#include "revision/guide/GenerationGuide.h"

namespace kel {

class TFormSelectionChapitre;

// "Avertissement": "Continuer" (mrYes), "Mise à jour" (mrNo, the default), "Abandon" (mrCancel).
class TFormChoixTraitementGuideRev : public QDialog {
  Q_OBJECT
public:
  explicit TFormChoixTraitementGuideRev(QWidget* Parent = nullptr);
  QPushButton *BitBtnContinuer, *BitBtnMiseAJour, *BitBtnAbandon;
};

class TFormTraitementGuideRev : public QDialog {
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

  int32_t Gr_Code() const;
  int Compteur() const { return FPosition + 1; }
  int NbQuestions() const { return static_cast<int>(FLignes.size()); }

  TFormSelectionChapitre* SelectionChapitre;
  QPushButton *BitBtnPremier, *BitBtnPrecedent, *BitBtnSuivant, *BitBtnDernier;
  QRadioButton *RadioOui, *RadioNon, *RadioSansObjet;
  QButtonGroup* GroupeVisa;
  QTextEdit* RichEditReponse;
  QPushButton *BitBtnValider, *BitBtnDevalider, *BitBtnFermer;
  QCheckBox* CheckBoxEviter;
  QLabel *LabelNumero, *LabelTotal;
  QLineEdit *EditChapitre, *EditQuestion;

protected:
  void done(int Resultat) override;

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

  std::string FFiltreCycle;
  int32_t FGen = 0;
  std::vector<int32_t> FLignes;
  int FPosition = 0;
  bool ValiderQuestion = true;
};

// The year-end assistant entry of the guide: the window made for the call on one cycle ('*': every cycle) and its
// generation entry run, the window shown.
void LancerGuideRevision(char Cycle);

}  // namespace kel
