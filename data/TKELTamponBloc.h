// The statements an engine holds back during a write block, and the cutting of them into the batches that
// a server receives as one multi-statement request: at most 300 statements and at most 4,194,304
// characters per batch, each statement trimmed and ended by ";", one per line.
//
// A failing batch does not lose what it did not run: the sender says how many statements of the batch the
// server applied; the statement that failed is dropped (its error is what the caller receives) and the
// statements after it go back to the front of the buffer, ahead of the ones never taken, so that the
// engine's close can still report them. A line of the report file says how many were applied.
// One instance belongs to one engine and is used from the thread that owns it.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kel {

class TKELTamponBloc {
public:
  static constexpr size_t MaxInstructions = 300;
  static constexpr size_t MaxCaracteres = 4194304;

  // Sends one batch (its statements one per line) holding NbInstructions statements. On failure it raises,
  // having set NbAppliquees to the number of statements the server applied before the failing one.
  using TEnvoi = std::function<void(const std::string& Lot, size_t NbInstructions, size_t& NbAppliquees)>;
  // The same, for a sender that shapes the request itself: the batch's statements, each trimmed and ended
  // by ";".
  using TEnvoiInstructions = std::function<void(const std::vector<std::string>& Instructions, size_t& NbAppliquees)>;

  void Ajouter(const std::string& Instruction) {
    FInstructions.push_back(Instruction);
    ++FAjoutees;
  }
  size_t Count() const { return FInstructions.size(); }
  bool Vide() const { return FInstructions.empty(); }
  // True when the buffer holds enough statements for a full batch.
  bool Plein() const { return FInstructions.size() >= MaxInstructions; }
  void Vider() { FInstructions.clear(); }

  // Positions: the place the next statement added takes, counted since the buffer was made; whether the
  // statement added at a place is still held (not taken into a batch nor dropped); and the statements from a
  // place on dropped (those held; the place is taken again by the next one added). What a level of a store
  // transaction opened by a statement of the buffer undoes without the server when its statement never left.
  size_t Position() const { return FAjoutees; }
  bool Retenue(size_t Position) const {
    return Position < FAjoutees && Position >= FAjoutees - FInstructions.size();
  }
  void TronquerA(size_t Position) {
    while (!FInstructions.empty() && FAjoutees > Position) {
      FInstructions.pop_back();
      --FAjoutees;
    }
  }

  // Takes the next batch off the front of the buffer and sends it. A statement longer than the character
  // limit on its own goes alone in its batch.
  void EnvoyerBloc(const TEnvoi& Envoi);
  void EnvoyerBlocInstructions(const TEnvoiInstructions& Envoi);
  // Sends batch after batch until the buffer is empty; stops at the first failure.
  void EnvoyerTout(const TEnvoi& Envoi);

private:
  std::deque<std::string> FInstructions;
  size_t FAjoutees = 0;
};

}  // namespace kel
