// The tests' stand-in of the document navigator, in-process: installed as the process's navigator channel,
// it "starts" by publishing its window handle as "Handle" in the navigator's registry key, records every
// message it receives (and the launch's arguments), answers commands from a table (1 unless told otherwise),
// writes "DAAID" when an archive ends, and in asynchronous mode posts its answers back to the registered
// receiver when the application handles its messages. Waits are counted, not slept.
//
// One instance per test, which needs a registry of its own (XDG_CONFIG_HOME): the destructor puts the
// default channel back.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELRegistre.h"
#include "platformlink/U_Paniere.h"

namespace kel {

class TNavigateurPaniereTest {
public:
  struct TMessage {
    uint32_t Message;
    uint32_t WParam;
    int32_t LParam;
    bool Poste;
  };

  TNavigateurPaniereTest() {
    auto canal = std::make_unique<TCanal>(*this);
    DefinirCanalPaniere(std::move(canal));
  }
  ~TNavigateurPaniereTest() { DefinirCanalPaniere(nullptr); }
  TNavigateurPaniereTest(const TNavigateurPaniereTest&) = delete;
  TNavigateurPaniereTest& operator=(const TNavigateurPaniereTest&) = delete;

  // What the launch publishes as "Handle"; with PublierHandle false nothing is written (the old value stays).
  std::string Handle = "4242";
  bool PublierHandle = true;
  // False: the program cannot start.
  bool Demarre = true;
  // The answer per command code; 1 for a code not listed.
  std::map<uint16_t, int32_t> Reponses;
  // Written as "DAAID" when command 100 is handled; nothing written when empty.
  std::string DAAID;
  // The receiver of the posted answers (the registered window's handler).
  std::function<void(uint16_t Code, int32_t Valeur)> Destinataire;
  // False: posted commands are never answered.
  bool RepondreAuxPostes = true;

  std::vector<std::string> Arguments;
  int Lancements = 0;
  std::vector<TMessage> Messages;
  int Attentes = 0;
  int MillisecondesAttendues = 0;

  // The codes of the commands (message 44241) received, in order.
  std::vector<uint32_t> Codes() const {
    std::vector<uint32_t> r;
    for (const TMessage& m : Messages)
      if (m.Message == WM_PANIERE_COMMANDE) r.push_back(m.WParam);
    return r;
  }
  int32_t Reponse(uint16_t Code) const {
    const auto it = Reponses.find(Code);
    return it == Reponses.end() ? 1 : it->second;
  }

private:
  class TCanal : public ICanalPaniere {
  public:
    explicit TCanal(TNavigateurPaniereTest& N) : FN(N) {}
    bool Lancer(const std::vector<std::string>& Arguments) override {
      FN.Arguments = Arguments;
      ++FN.Lancements;
      if (!FN.Demarre) return false;
      if (FN.PublierHandle) KELRegistre::Ecrire(HKEY_CURRENT_USER, ClePaniere, "Handle", FN.Handle);
      return true;
    }
    int32_t Envoyer(uint32_t, uint32_t Message, uint32_t WParam, int32_t LParam) override {
      FN.Messages.push_back({Message, WParam, LParam, false});
      if (Message != WM_PANIERE_COMMANDE) return 0;
      return Traiter(static_cast<uint16_t>(WParam));
    }
    void Poster(uint32_t, uint32_t Message, uint32_t WParam, int32_t LParam) override {
      FN.Messages.push_back({Message, WParam, LParam, true});
      if (Message != WM_PANIERE_COMMANDE) return;
      const uint16_t code = static_cast<uint16_t>(WParam);
      const int32_t reponse = Traiter(code);
      if (FN.RepondreAuxPostes) FFile.push_back({code, reponse});
    }
    void TraiterMessages() override {
      while (!FFile.empty()) {
        const auto [code, valeur] = FFile.front();
        FFile.pop_front();
        if (FN.Destinataire) FN.Destinataire(code, valeur);
      }
    }
    void Patienter(int32_t Millisecondes) override {
      ++FN.Attentes;
      FN.MillisecondesAttendues += Millisecondes;
    }

  private:
    int32_t Traiter(uint16_t Code) {
      if (Code == cpArchiver && !FN.DAAID.empty())
        KELRegistre::Ecrire(HKEY_CURRENT_USER, ClePaniere, "DAAID", FN.DAAID);
      return FN.Reponse(Code);
    }
    TNavigateurPaniereTest& FN;
    std::deque<std::pair<uint16_t, int32_t>> FFile;
  };
};

}  // namespace kel
