// The service clients' retry decision.
#include "data/remote/web/PolitiqueEssais.h"

namespace kel {

TDecisionEssai TPolitiqueEssais::Decider(const TEssaiEchoue& Essai) {
  const bool compter = !Essai.ConnexionRefusee || Essai.SansOperateur;
  if (Essai.BlocTransactionnelActif || (compter && Essai.NbEssai > Essai.MaxEssais))
    return {TDecisionEssai::Fermer, Essai.Timeout};
  TDecisionEssai d;
  if (Essai.Timeout == TimeoutCourt) {
    d = {TDecisionEssai::ReessaiSilencieux, TimeoutNormal};
  } else {
    int timeout = Essai.Timeout;
    // Tested before the third-attempt rule, so with MaxEssais at 3 the third attempt gets 90 s,
    // not 60.
    if (Essai.NbEssai == Essai.MaxEssais)
      timeout = TimeoutTresLong;
    else if (Essai.NbEssai == 3)
      timeout = Essai.Timeout == TimeoutNormal ? TimeoutLong : TimeoutTresLong;
    d = {TDecisionEssai::Dialogue, timeout};
  }
  if (!Essai.SansOperateur) return d;
  const int64_t reste =
      DureeMaximaleSansOperateurMs - Essai.EcouleMs - (d.Action == TDecisionEssai::Dialogue ? PauseSansOperateurMs : 0);
  // Closing below this bound keeps the halved time-out under it at TimeoutMinimal or more.
  if (reste < AttenteMaximale(TimeoutMinimal)) return {TDecisionEssai::Fermer, Essai.Timeout};
  // Half, because AttenteMaximale counts the time-out twice: after 250000 ms and with a dialog,
  // 45000 remain, so 30000 becomes 22500.
  if (AttenteMaximale(d.Timeout) > reste) d.Timeout = static_cast<int>(reste / 2);
  return d;
}

}  // namespace kel
