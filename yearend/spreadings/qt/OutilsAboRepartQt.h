// What the subscriptions and spreadings windows share: their buttons (never the dialog's default), their date
// edits, the messages they show and the run of a command whose error is shown while the window stays.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <utility>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel::aborepartqt {

inline QPushButton* Bouton(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  return b;
}

inline QLineEdit* EditDate(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  e->setInputMask("99/99/0000; ");
  return e;
}

inline std::string TexteMontant(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

// "dd/mm/yyyy", blank for no date.
inline QString TexteDate(TDateTime D) { return D > 0 ? QString::fromStdString(KELFormater::Date(D)) : QString(); }
// The date typed; false when it is none or cannot be read.
inline bool LireDate(const QLineEdit* E, TDateTime& D) {
  const std::string t = Trim(E->text().toStdString());
  D = 0;
  return t.size() == 10 && TryStrToDate(t, D) && D > 0;
}

inline void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }
inline void Informer(const std::string& Message) { KelMessageDlg::Afficher(Message, mtInformation, mbOKSeul); }
inline void Erreur(const std::string& Message) { KelMessageDlg::Afficher(Message, mtError, mbOKSeul); }
inline bool Demander(const std::string& Message, TMsgDlgType Type = mtConfirmation) {
  return KelMessageDlg::Afficher(Message, Type, mbYesNo) == mrYes;
}

// An account absent from the chart appended with its category (its first character) and given to the account
// window, whose answer decides; Retenu: the code the window kept. True at once for an account of the chart.
bool OuvrirCompteAbsent(const std::string& Compte, std::string* Retenu = nullptr);

// The record chooser "Sélection" over the rows of Sql (code, label, with these titles), opened on the edit's code;
// the code chosen goes into the edit. False when cancelled.
bool ChoisirDansEdit(const char* Base, const char* Sql, const std::vector<std::string>& Titres, QLineEdit& Edit, int NbCar);

template <typename F> void Executer(F&& Action) { ExecuterActionFenetre(std::forward<F>(Action)); }

}  // namespace kel::aborepartqt
