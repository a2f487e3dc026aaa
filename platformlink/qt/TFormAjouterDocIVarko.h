// The dialog that adds files to the basket through the web platform ("Ajouter un document dans iVarko").
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TWebServiceIVarko;

class TFormAjouterDocIVarko : public TKELForm {
  Q_OBJECT
public:
  // The client on the platform's address (the configured one when empty).
  explicit TFormAjouterDocIVarko(QWidget* Parent = nullptr, const std::string& AdresseWeb = std::string());
  ~TFormAjouterDocIVarko() override;

  // The files chosen in the file dialog (replaced by the tests).
  std::function<QStringList()> ChoisirFichiers;
  void DefinirFichiers(const QStringList& Fichiers);
  const QStringList& Fichiers() const { return FFichiers; }
  // The sending, under the wait window.
  void AttenteSurTraitement();

  QLabel* LabelCompteur;
  QPushButton* BoutonParcourir;
  QComboBox* ComboType;
  QPlainTextEdit* MemoCommentaire;
  QPushButton* BoutonValider;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void ChargerTypes();
  void MajCompteur();
  std::unique_ptr<TWebServiceIVarko> WebServiceIVarko;
  QStringList FFichiers;
};

}  // namespace kel
