// What the filing windows share: their named edits and check boxes, the key that shows the "Continuer"
// command, and the dossier's tags of the mail sent to the client.
#pragma once

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <string>
#include <utility>
#include <vector>

namespace kel::edi {

// An edit named Nom (found by that name in tests and saved window states), at most Longueur characters (0: any).
QLineEdit* ChampFenetreEDI(QWidget* Parent, const char* Nom, int Longueur = 0);
QCheckBox* CaseFenetreEDI(QWidget* Parent, const char* Nom, const char* Texte);

// Ctrl+F12 where the key setting Reglage is 123, else Ctrl+F2.
bool ToucheContinuerEDI(const QKeyEvent& Event, int Reglage);

// Replaces in T the window's tags (Balises, in their order), then "[RAISON_SOCIALE]", "[CODE_DOS_PRAXOVA]", and,
// with a dossier row, "[SIREN]" and "[CODE_DOS_QUIB]" of the open dossier; a NUL ending T is dropped first.
void RemplacerBalisesMailEDI(std::string& T, std::vector<std::pair<std::string, std::string>> Balises);

}  // namespace kel::edi
