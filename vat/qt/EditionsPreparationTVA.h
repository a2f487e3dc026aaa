// What the preparation prints of a return share: their labels placed in millimetres, the page footer (page,
// date, time, firm), the month's name, and the month/year fields of their selection windows, whose text is
// the month on two digits then the year on four. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "reports/U_QuickRep.h"

namespace kel {

class TBoutonImprimer;

TQRLabel& LibelleEditionTVA(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                            TAlignementTexte Alignement, bool Gras);
TQRExpr& ExpressionEditionTVA(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
                              TAlignementTexte Alignement, bool Gras);
// Each data request of Rapport moves Index to the next row while there is one of Nombre.
void LignesSuivantesEditionTVA(TQuickRep& Rapport, long& Index, std::function<size_t()> Nombre);
// The header's dossier (" <folder> - <name>") and firm labels, as they are when the print starts.
void LibellesDossierEditionTVA(TQRLabel& Dossier, TQRLabel& Cabinet);
// The footer band of Groupe named Nom, 7 mm high, that opens with "Total " in bold over LargeurLibelle.
TQRCustomBand& PiedTotalEditionTVA(TQuickRep& Rapport, TQRGroup& Groupe, const std::string& Nom, double LargeurLibelle);
// "Page - ", the date, "- " and the time, and the firm's label (returned) on the right.
void PiedEditionTVA(TQRCustomBand& Pied, TQRLabel*& Cabinet);
// The reconciliation prints' 12 amount columns, in millimetres from the left margin.
inline constexpr int NbColonnesImprTVA = 12;
inline constexpr double GaucheColonnesImprTVA = 92, LargeurColonneImprTVA = 15.4;
inline double GaucheColonneImprTVA(int P) { return GaucheColonnesImprTVA + (P - 1) * LargeurColonneImprTVA; }
// The comment band of the reconciliation and consistency prints, a child band after Parent's last child: "Commentaire "
// and the stored rich text with its formatting; printed only when Texte answers a text (CommentaireParamTVA).
TQRChildBand& CommentaireEditionTVA(TQuickRep& Rapport, TQRCustomBand& Parent, const std::string& Nom, std::function<std::string()> Texte);
// "Janvier" to "Décembre".
std::string NomMoisEditionTVA(int32_t Mois);

QLineEdit* ZoneMoisAnneeEditionTVA(QWidget* Parent, const char* Nom);
// A named tick box of a VAT window.
QCheckBox* CaseEditionTVA(QWidget* Parent, const char* Nom, const char* Texte);
// A VAT window's "&OK" (the default button, "BitBtnOK") and "&Annuler" ("BitBtnAnnuler", never the default).
void BoutonsOKAnnulerEditionTVA(QWidget* Parent, QPushButton*& OK, QPushButton*& Annuler);
// The row of a VAT window's OK and close buttons, on the right: OK runs SurOK, the other closes with mrCancel.
QHBoxLayout* RangeeValidationEditionTVA(QDialog& Fenetre, QPushButton* OK, QPushButton* Fermer, std::function<void()> SurOK);
// The two month fields of a period with their labels, one above the other.
QGridLayout* GrillePeriodeEditionTVA(QLabel* LabelDebut, QLineEdit* Debut, QLabel* LabelFin, QLineEdit* Fin);
// False (both 0) unless the field holds a month from 1 to 12 and a year.
bool LireZoneMoisAnneeEditionTVA(const QLineEdit& Zone, int32_t& Annee, int32_t& Mois);
void EcrireZoneMoisAnneeEditionTVA(QLineEdit& Zone, int32_t Annee, int32_t Mois);
// The box "Mois/Année : " of a detail print's period: "Début" MaskEditMoisAnneeDeb and "Fin" MaskEditMoisAnneeFin,
// their keys seen first by Parent's event filter.
QGroupBox* PeriodeMoisAnneeEditionTVA(QWidget* Parent, QLineEdit*& Debut, QLineEdit*& Fin);
// Both months on Mois/Annee when both are non-zero, else both emptied.
void MoisPeriodeEditionTVA(QLineEdit& Debut, QLineEdit& Fin, int32_t Annee, int32_t Mois);
// A detail print's buttons, in this order: "BoutonImprimer" (text TexteImprimer), "&Aperçu..." and "&Fermer".
void BoutonsDetailEditionTVA(QWidget* Parent, const char* TexteImprimer, TBoutonImprimer*& Imprimer, QPushButton*& Apercu,
                             QPushButton*& Fermer);
// A print window's bottom row: a stretch, then Boutons.
QHBoxLayout* BarreBoutonsEditionTVA(std::initializer_list<QWidget*> Boutons);
// A selection window's period proposed for a print up to Mois/Annee: the end that month, the start the one
// ProposerDebutEditionTVA proposes from the start already typed.
void ProposerPeriodeEditionTVA(QLineEdit& Debut, QLineEdit& Fin, int32_t Annee, int32_t Mois);
// The checks of a "MM/AAAA" period: each month a valid one ("Veuillez saisir une date correcte (MM/AAAA) !"), the
// end not before the start ("La date de fin est inférieure à la date de début !"); warnings, the focus on the field
// at fault. Debut and Fin: year * 100 + month.
bool VerifierPeriodeEditionTVA(QLineEdit& ZoneDebut, QLineEdit& ZoneFin, int32_t& Debut, int32_t& Fin);
// Enter in the first month moves to the last one, in the last one to Suivant; true when the key was taken.
bool EntreePeriodeEditionTVA(QObject* Objet, QEvent* Evenement, QLineEdit* ZoneDebut, QLineEdit* ZoneFin, QWidget* Suivant);
// The controls of a print's selection window, laid out: "Ecritures de" and "Jusqu'à" with their months, the
// window's own option below them, then "&Aperçu" (default), "&Imprimer..." and "&Fermer" (which closes it).
struct TSelectionEditionTVA {
  QLineEdit* Debut;
  QLineEdit* Fin;
  QPushButton* Apercu;
  TBoutonImprimer* Imprimer;
  QPushButton* Fermer;
};
TSelectionEditionTVA DisposerSelectionEditionTVA(QDialog& Fenetre, QWidget* Option);

// The field's digits, "mmyyyy" ("000000" for a field left at zeros).
std::string TexteZoneMoisAnneeEditionTVA(const QLineEdit& Zone);

}  // namespace kel
