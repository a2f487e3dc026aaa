// What the partners' windows share: their buttons, never the dialog's default (Enter in an edit presses none), and
// the reading of their edits.
#pragma once

#include <QString>

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/Conversions.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ControlesDonnees.h"

namespace kel {
class TKELTable;
}

namespace kel::associesqt {

inline QPushButton* Bouton(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  b->setAutoDefault(false);
  return b;
}

// An edit of at most Longueur characters (whole numbers of four digits at most when Chiffres).
QLineEdit* Edit(QWidget* Parent, const char* Nom, int Longueur, bool Chiffres = false);

// The navigator of a card: first, previous, next, last, each running Deplacer through the window's error report; its
// buttons (named "BtnPremier"...) in Boutons, laid out in the layout returned.
QHBoxLayout* Navigateur(QWidget* Fenetre, std::array<QPushButton*, 4>& Boutons, std::function<void(TDBNavigator::TBouton)> Deplacer);

// Three radio buttons of one choice, their ids 0 to 2, named Nom and their id.
QButtonGroup* Choix3(QWidget* Parent, std::array<QRadioButton*, 3>& Boutons, const char* Nom, std::initializer_list<const char*> Textes);

// An edit's text, and its whole number (0 when blank or not a number).
inline std::string Texte(const QLineEdit* Edit) { return Edit->text().toStdString(); }
inline int32_t EntierEdit(const QLineEdit* Edit) {
  const std::string t = Trim(Texte(Edit));
  return t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stoi(t);
}

// A number typed with a comma or a point; 0 when blank or unreadable.
double ReelEdit(const QLineEdit* Edit);
// The edit takes only a number: digits, one comma or point and at most Decimales decimals after it, a leading minus
// when Negatif; any other key is refused, so that a letter never reads as 0. Called again, it changes the decimals.
void EditNombre(QLineEdit* Edit, int Decimales, bool Negatif = false);
// An amount in the local form with Decimales decimals.
QString Montant(double Valeur, int Decimales);
// A chooser over the rows of a query on Alias (its code and label columns, EDI_ or CPT_, headed; EDI_LIB under
// TitreLibelle): Code (and Libelle, the EDI_LIB column, when given) of the chosen row; false on Cancel.
bool ChoisirLigne(const std::string& Alias, const std::string& Requete, const char* Champ, std::string& Code,
                  std::string* Libelle, const char* TitreLibelle = "Libellé");

// The country chooser (EDI_PAYS of the commons) and the title chooser (EDI_TFJ for a legal person, else EDI_TITRE of
// the booklet base): the chosen code and its label; false on Cancel.
bool ChoisirPays(std::string& Code, std::string& Libelle);
bool ChoisirTitre(bool Morale, std::string& Code, std::string& Libelle);
// The same choosers for a card: the code chosen into Code (the title's into Edit), its label into Libelle; nothing
// changes on Cancel.
void ChoisirPaysFiche(std::string& Code, QLabel* Libelle);
void ChoisirTitreFiche(bool Morale, QLineEdit* Edit, QLabel* Libelle);
// "Sélection", the chooser over a card's rows by Champ, only the columns Titres heads shown; true when one was chosen
// (the card's table then on it).
bool ChercherFiche(TDataSource& Source, const char* Champ, const TTitresColonnes& Titres);
// The deletion of a card's current row, on "Etes-vous sûr ?": "Il n'y a plus d'enregistrement à supprimer !" when the
// card is Vide; a row being inserted is dropped; a stored one (its whole number in ColonneCle) removed by Supprimer,
// the table refreshed. False when nothing was deleted.
bool SupprimerFiche(TKELTable& Table, bool Vide, const char* ColonneCle, const std::function<void(int32_t Code)>& Supprimer);
// The help hints the partner and usufructuary cards share: the dividend and current accounts, the current account's
// average balances, the foreign companies' withholding, the self-employed status and the European social regime.
QString AideCompteDividende();
QString AideCompteCourant();
QString AideSoldeMoyen();
QString AideSocietesEtrangeres();
QString AideSsi();
QString AideRegimeEuropeen();
// A country's row: its label, its chooser button and its "Aucun".
QHBoxLayout* RangeePays(QLabel* Libelle, QPushButton* Choix, QPushButton* Aucun);
// The address rows of a card: "Numéro", "Voie", "Complément", "Code postal", the town under LibelleVille ("Bureau" or
// "Ville") and the country row Pays under LibellePays.
void LignesAdresse(QFormLayout* Forme, QLineEdit* Numero, QLineEdit* Voie, QLineEdit* Complement, QLineEdit* CodePostal,
                   const char* LibelleVille, QLineEdit* Ville, const char* LibellePays, QLayout* Pays);

// The buttons of a card window, put in Boutons: its navigator (first, previous, next, last: see Navigateur), then
// "&Ajouter...", "&Chercher..." and "&Supprimer...", each running its action through the window's error report. The
// navigator's row is returned.
QHBoxLayout* BoutonsFiche(QWidget* Fenetre, const std::array<QPushButton**, 7>& Boutons,
                          std::function<void(TDBNavigator::TBouton)> Deplacer, const std::function<void()>& Ajouter,
                          const std::function<void()>& Chercher, const std::function<void()>& Supprimer);

}  // namespace kel::associesqt
