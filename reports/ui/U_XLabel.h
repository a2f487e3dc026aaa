// Two small components open to any window: TXLabel, a label drawing its caption turned by an angle (with an
// optional grey relief) and sizing itself to the turned text; TGestionClavier, which gives a window record
// moves with F7 and F8 (on a dataset and on a tree) and Enter as a move to the next control. Their rules are
// pure functions, tested without pixels.
#pragma once

#include <QLabel>
#include <QObject>
#include <QTreeWidget>

#include <cstdint>
#include <functional>

#include "data/memtable/MemTable.h"

namespace kel {

// -180..180: a positive value modulo 360, any other minus its absolute value modulo 360, then brought back.
int32_t NormaliserAngleXLabel(int32_t Angle);

enum TAlignXLabel : uint8_t { alNone = 0, alTop, alBottom, alLeft, alRight, alClient };

// Where and how large the turned caption is, for a text w x h.
struct TGeometrieXLabel {
  int32_t W = 0, H = 0;  // the turned text's box (plus 1 with relief)
  int32_t X = 0, Y = 0;  // the text's starting point in that box
  bool operator==(const TGeometrieXLabel&) const = default;
};
TGeometrieXLabel GeometrieXLabel(int32_t w, int32_t h, int32_t Angle, bool Relief);
// The label's size after auto-sizing: the height follows for none, top and bottom, the width for none, left
// and right.
void TailleAutoXLabel(TAlignXLabel Align, const TGeometrieXLabel& G, int32_t& Largeur, int32_t& Hauteur);

class TXLabel : public QLabel {
public:
  explicit TXLabel(QWidget* Parent = nullptr);
  int32_t Angle() const { return FAngle; }
  void SetAngle(int32_t Valeur);
  bool Relief() const { return FRelief; }
  void SetRelief(bool Valeur);
  TAlignXLabel Align = alNone;
  bool Transparent = false;
  // The caption's size for the current font, turned; resizes the label as auto-size says.
  TGeometrieXLabel Ajuster();

protected:
  void paintEvent(QPaintEvent* Evenement) override;

private:
  int32_t FAngle = 0;
  bool FRelief = false;
};

enum TTypeDeplacement : uint8_t { tdFirst = 0, tdPrior, tdNext, tdLast };
using TDeplacementEnreg = std::function<void(QObject* Sender, TTypeDeplacement Type)>;

// What a key does: the move it asks for on a dataset (F7 prior, Shift+F7 first, F8 next, Shift+F8 last),
// none for another key.
bool DeplacementTouche(int Touche, bool Majuscule, TTypeDeplacement& Type);
// Enter moves to the next control when allowed and the active control is no memo nor button.
bool EntreeAutorisee(bool Entree, int Touche, const QWidget* ControleActif);

// Hooks its window's keys once, at creation (an application filter that watches the window's controls): the
// window's own handling still runs, except for an Enter that moves the focus.
class TGestionClavier : public QObject {
public:
  explicit TGestionClavier(QWidget* Form);
  ~TGestionClavier() override;
  TMemTable* DataSource = nullptr;
  QTreeWidget* TreeView = nullptr;
  bool Entree = false;
  TDeplacementEnreg SurAvantDeplacementEnreg;
  TDeplacementEnreg SurApresDeplacementEnreg;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  QWidget* FForm;
};

}  // namespace kel
