// The two state lists of the EDI-TDFC window over the run's lists: "Etats transmis" and "Etats disponibles",
// an optional state drawn in green (white when selected), the legend above each list, the comment of the
// clicked state under it, and the moves between them ("<", ">", "<<", ">>" and double clicks) with their
// refusals. The window (E29-4's) places the frame and rebuilds the run's lists before RemplirListesCerfas.
// Main thread.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "edi/tdfc/GenerationTDFC.h"

namespace kel {

class TCadreListesEtatsTDFC : public QWidget {
  Q_OBJECT
public:
  TCadreListesEtatsTDFC(TGenerationTDFC& Generation, QWidget* Parent = nullptr);

  // Both list boxes refilled from the run's lists (the N-1 choices applied first), each line the entry's label
  // with its index in its list; the CVAE and 2257 frames shown while a transmitted entry is of their forms.
  void RemplirListesCerfas();
  // The selected available entries moved to the transmitted list, and back.
  void BitBtnSelectClick();
  void BitBtnDeSelectClick();
  // Every available entry (the chain screen's only in a 2258 run), every transmitted entry.
  void BitBtnToutSelectClick();
  void BitBtnTTDeSelectClick();

  QListWidget* ListBoxCerfasSelect;
  QListWidget* ListBoxCerfasDeSelect;
  QPushButton *BitBtnSelect, *BitBtnDeSelect, *BitBtnToutSelect, *BitBtnTTDeSelect;
  QLabel *LegendeTransmis, *LegendeDisponibles, *CommentaireTransmis, *CommentaireDisponibles;
  // The window's CVAE and 2257 frames (their year choices), placed under the transmitted list, whose height
  // gives them room: 433 without them, 369 with one (at top 400), 305 with both (CVAE at 336, 2257 at 400).
  void PlacerCadres(QWidget* CVAE, QWidget* P2257);
  QWidget *CadreCVAE = nullptr, *Cadre2257 = nullptr;
  // The two columns (title, legend, list, comment), their children at fixed tops and the column's width.
  QWidget *ColonneTransmis, *ColonneDisponibles;
  static constexpr int HautListe = 31, HauteurListe = 433, HauteurCadre = 64;
  // The colour of an optional entry.
  static QColor CouleurOptionnel();

private:
  TGenerationTDFC& G;
  void Remplir(QListWidget* Liste, const TListeEtats& Etats);
  // Moves the selected lines of a list box, the highest index first.
  void Deplacer(QListWidget* Liste, TListeEtats& Source, TListeEtats& Cible);
  void MontrerCommentaire(QListWidget* Liste, const TListeEtats& Etats, QLabel* Cadre);
  QWidget* Colonne(const char* Titre, QLabel* Legende, QListWidget* Liste, QLabel* Commentaire);
};

}  // namespace kel
