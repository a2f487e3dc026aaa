// The 2072 address entry steps a previewed page's button runs by name ("@EXECUTER(TSaisie2072Adr[°002])"): the
// professional addresses of a page (TSaisie2072Adr, form TFormSaisie2072AdrAN8 "Saisie professionnel n° ...") and the
// holder of a partner's usufruct (TSaisie2072AdrAN5, form TFormSaisie2072AdrAN5 "Détenteur de l'usufruit - Associé
// n° ..."); each box is an extra-accounting value of the page (yearend/partners/Saisie2072Adr.h). Qt 6 Widgets, main
// thread, dossier open.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/KELListes.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/partners/Saisie2072Adr.h"

namespace kel {

// What both forms share: the boxes of the list by name, their loading, "&Valider", "&Supprimer" and "&Annuler".
class TFormSaisie2072AdrBase : public TFicheBDD {
  Q_OBJECT
public:
  TFormSaisie2072AdrBase(const std::vector<TBoiteSaisie2072>& Boites, const char* QuestionSupprimer, QWidget* Parent);
  int32_t NumPage = 0;
  // The page's boxes loaded, then the form modally.
  int AfficherFeuille(int32_t NumeroPage);
  QLineEdit* Boite(const std::string& Nom) const;
  QPushButton *BitBtnValider, *BitBtnSupprimer, *BitBtnAnnuler;
  void Valider();
  void Supprimer();

protected:
  virtual std::string Titre() const = 0;
  // What a form adds to the loading, the validation and the deletion (the usufruct holder's birth date).
  virtual void Charger() {}
  virtual bool ValiderSuite() { return true; }
  virtual std::vector<std::string> CodesSuite() const { return {}; }
  std::string Code(const char* Modele) const { return CodeSaisie2072(Modele, NumPage); }
  // Lays the boxes out by group, with a "..." chooser beside each read-only box (a country); Autres below them; the
  // groups inside the frame captioned Cadre when one is given.
  void Construire(QWidget* Autres, const char* Cadre = nullptr);
  virtual void Choisir(const TBoiteSaisie2072& Boite);
  // The box Nom is written on validation even when its shown text is the cut one (the SIREN, cut on purpose).
  void EcrireTexteCoupe(const std::string& Nom) { FTextesCoupes.erase(Nom); }

private:
  const std::vector<TBoiteSaisie2072>& FBoites;
  const char* FQuestionSupprimer;
  std::map<std::string, QLineEdit*> FEdits;
  // The boxes whose edit cut the longer text their stored cell holds, with the text shown: a box left so is not
  // written again, the dossier's text kept; every other box is written when its trimmed text differs from its cell.
  std::map<std::string, QString> FTextesCoupes;
};

class TFormSaisie2072AdrAN8 : public TFormSaisie2072AdrBase {
  Q_OBJECT
public:
  explicit TFormSaisie2072AdrAN8(QWidget* Parent = nullptr);

protected:
  std::string Titre() const override;
};

class TFormSaisie2072AdrAN5 : public TFormSaisie2072AdrBase {
  Q_OBJECT
public:
  explicit TFormSaisie2072AdrAN5(QWidget* Parent = nullptr);
  QLineEdit* MaskEditDateNaissance;
  // Leaving the date box: a text that is not the empty mask nor a valid date is refused ("Date invalide !").
  bool ControlerDateNaissance();

protected:
  std::string Titre() const override;
  void Charger() override;
  bool ValiderSuite() override;
  std::vector<std::string> CodesSuite() const override;
  void Choisir(const TBoiteSaisie2072& Boite) override;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
};

class TSaisie2072Adr : public TExecuter {
public:
  void Executer() override;
};
class TSaisie2072AdrAN5 : public TExecuter {
public:
  void Executer() override;
};

// Registers both steps for the class-by-name lookup (once).
void EnregistrerSaisies2072Adr();

}  // namespace kel
