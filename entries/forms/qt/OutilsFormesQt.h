// The foot of the entry tools' small windows: a stretch, then the default "OK" button and the cancel button,
// whose click rejects the window.
#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include <string>

#include "ui/qt/ElementsDialogue.h"

namespace kel::formesqt {

inline QHBoxLayout* PiedOKAnnuler(QDialog* Fenetre, QPushButton*& OK, QPushButton*& Annuler,
                                  const char* TexteAnnuler = "&Annuler") {
  QHBoxLayout* pied = LigneOkAnnuler(Fenetre, OK, Annuler, TexteAnnuler);
  Annuler->setAutoDefault(false);
  QObject::connect(Annuler, &QPushButton::clicked, Fenetre, &QDialog::reject);
  return pied;
}

// The dossier's journals in the record chooser titled Titre, opened on the journal Depart, the company's own only
// when asked; false on cancel or without a journal. Defined with the entry form, its first user.
bool ChoisirJournalDossier(std::string& Code, bool JnlIVolta, const char* Titre = "Journaux", const std::string& Depart = {});

}  // namespace kel::formesqt
