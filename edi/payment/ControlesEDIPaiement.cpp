// The EDI-Paiement checks, in the order the user sees their messages.
#include "edi/payment/ControlesEDIPaiement.h"

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

// An amount as the messages show money: "1 500,50".
std::string Monnaie(Currency Montant) { return KELFormater::Nombre(Montant, ktcMonnetaire); }

bool TypeParmi(const std::string& Texte, std::initializer_list<const char*> Liste) {
  for (const char* c : Liste)
    if (Texte == c) return true;
  return false;
}

}  // namespace

// The checks run from top to bottom and a refusal ends them at once, so a later check can count on
// the earlier ones having passed. Message is also used for plain information, so a true result may
// still come after a message.
bool ControlerEDIPaiement(const TControleEDIPaiement& v, const std::function<void(const std::string&)>& Message,
                          const std::function<bool(const std::string&)>& Confirmer) {
  auto refus = [&Message](const std::string& Texte) {
    Message(Texte);
    return false;
  };
  if (!v.DGICochee && !v.OGACochee) return refus("Attention, aucun destinataire n'a été sélectionné !");
  // Concerns a DGI sending that is not direct while the OGA is active but not ticked. An OGA
  // recorded for the dossier makes it a refusal; without one the user may confirm and go on.
  if (!v.EnvoiDirect && !v.OGACochee && v.OGAActive) {
    if (!v.OGADossier.empty())
      return refus("Un destinataire OGA a été indiqué dans votre fiche paramétrage du dossier.\rDans cet envoi vers la DGI, "
                   "vous n'avez pourtant pas indiqué de destinataire OGA conformément à vos obligations.");
    if (!Confirmer("L'envoi de la déclaration fiscale a pour seul destinataire sélectionné la DGI.\rVérifiez vos "
                   "obligations par rapport à un OGA et sélectionnez-le en tant que destinataire.\rVoulez-vous néanmoins "
                   "continuer la génération ?"))
      return false;
  }
  // AC, IS, RCI and PIM are not in this list, so entries not validated raise no question for them,
  // nor in unattended mode.
  if (!v.SansFenetre && v.EcrituresNonValidees &&
      TypeParmi(v.TypGen, {"ISS", "DEF", "TSS", "TS", "RCM", "TGAPD", "TGAPA", "TVVI", "TIC"}) &&
      !Confirmer("ATTENTION ! Il existe des écritures non validées pour la période demandée !\r\nVoulez-vous continuer ?"))
    return false;
  // Information only: the checks go on after it, whatever the amount already paid.
  if (v.TypGen != "RCI" && v.DejaTeleregle)
    Message(Format("Attention, cette déclaration a déjà été téléréglée pour la somme de %s € !", Monnaie(*v.DejaTeleregle)));
  if (!TypeParmi(v.TypGen, {"AC", "DEF", "IS", "ISS", "RCI", "TS", "TSS", "RCM", "TGAPA", "TGAPD", "TVVI", "TIC", "PIM"}))
    return refus("Le type de déclaration est incorrect !");
  if (Trim(v.RefFiscale).empty()) return refus("Référence d'obligation fiscale non renseignée !");
  if (!v.EnvoiDirect && v.PartenaireLibelle == "!!!!! NON RENSEIGNE !!!!!") return refus("Il faut sélectionner un partenaire EDI !");
  if (!v.CheminCreationExiste) return refus("Le chemin de création du fichier n'existe pas !");
  // The length is taken on the text as given: "123 456 789" counts 11 characters and is refused.
  if (v.Siren.size() != 9) return refus("Le numéro de SIREN est incomplet !");
  if (Trim(v.RefEmet).empty()) return refus("Le numéro de référence émetteur est obligatoire !");
  if (!v.DonneesPresentes) return refus("Aucune génération de EDI_Paiement n'a été effectuée pour cette période !");
  if (v.TypGen == "IS" && !v.DonneesATransmettre)
    return refus("Aucune donnée EDI_Paiement à transmettre pour cette période !");
  // RCI and unattended runs end here, so the amounts and the bank below are checked only for the
  // other kinds in the window.
  if (v.TypGen == "RCI" || v.SansFenetre) return true;

  const Currency zero, plafond = Currency::DepuisEntier(999999999);
  // Both bounds are accepted: 0 and 999 999 999 pass, a negative amount or 999 999 999,01 does
  // not.
  for (const Currency& m : {v.Montant1, v.Montant2, v.Montant3})
    if (m < zero || m > plafond)
      return refus("Attention, le(s) montant(s) de votre télérèglement est(sont) invalide(s) !\rLe(s) montant(s) du "
                   "télérèglement doi(ven)t être compris entre 0 et 999 999 999.");
  if (v.Banque1 == 0 && v.Montant1 != zero) return refus("Attention, vous n'avez pas sélectionné de banque pour le télérèglement");
  // Nothing to pay and nothing entered: TIC and PIM pass without a question, AC, IS and TS are
  // told the declaration need not be sent, and the other kinds get a plain confirmation.
  if (v.Montant1 == zero && v.APayer == zero) {
    if (TypeParmi(v.TypGen, {"AC", "IS", "TS"}))
      return Confirmer("Attention ! Le montant de votre télérèglement est à zéro !\rVous n'avez pas à transmettre cette "
                       "déclaration. Voulez-vous continuer ?");
    if (TypeParmi(v.TypGen, {"TIC", "PIM"})) return true;
    return Confirmer("Attention ! Le montant de votre télérèglement est à zéro !\rVoulez-vous continuer ?");
  }
  if (v.Montant1 != zero) {
    const Currency total = v.Montant1 + v.Montant2 + v.Montant3;
    // With 450,00 to pay, 300,00 + 200,00 is announced as higher than the amount due, while 300,00
    // + 100,00 is said not to match it.
    if (total != v.APayer &&
        !Confirmer("Attention ! Le montant de votre télérèglement (" + Monnaie(total) +
                   (v.APayer < total ? " €) est supérieur au montant à payer (" : " €) ne correspond pas au montant à payer (") +
                   Monnaie(v.APayer) + " €) !\rVoulez-vous continuer ?"))
      return false;
  }
  return true;
}

std::string LigneErreurEDIPaiement(const std::string& CodeDossier, const std::string& Message) {
  return "[" + CodeDossier + "] " + Message;
}

}  // namespace kel
