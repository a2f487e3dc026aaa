// The message table of the entry-check results and the two routines that show it. The texts are the
// system's own and are shown to the user as they stand.
#include "entries/engine/ErreursEcriture.h"

#include <array>

#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// How a code reaches the user: not at all, in a box with a single OK button as an error or a
// warning, or as a Yes/No question whose answer can change the code.
enum class TAffichage : uint8_t { Rien, ErreurOK, AvertissementOK, Question };

struct TMessageErreur {
  const char* Texte;
  TAffichage Affichage;
};

// The numeric value of the code is the index, so the rows must follow the order of the
// enumeration. A row left out would shift the ones after it and leave the last with a null Texte,
// from which MessageErreurEcriture cannot build a string.
constexpr std::array<TMessageErreur, eePeriodeBloque + 1> Messages = {{
    {"", TAffichage::Rien},  // eeOk
    {"Erreur lors de l'écriture sur disque !", TAffichage::ErreurOK},
    {"Compte client dans un journal d'achat ! Etes-vous sûr ?", TAffichage::Question},
    {"Compte fournisseur dans un journal de vente ! Etes-vous sûr ?", TAffichage::Question},
    {"Journal d'achat avec crédit du compte fournisseur à 0 ! Etes-vous sûr ?", TAffichage::Question},
    {"Journal de trésorerie avec crédit du compte client à 0 ! Etes-vous sûr ?", TAffichage::Question},
    {"Journal de vente avec débit du compte client à 0 ! Etes-vous sûr ?", TAffichage::Question},
    {"Journal de trésorerie avec débit du compte fournisseur à 0 ! Etes-vous sûr ?", TAffichage::Question},
    {"Débit différent du crédit !", TAffichage::AvertissementOK},
    {"TVA supérieure au hors taxe ! Etes-vous sûr ?", TAffichage::Question},
    {"La date du passage d'écriture ne peut pas être inférieure à la date de début d'exercice !",
     TAffichage::AvertissementOK},
    {"La date de l'écriture ne peut être inférieure à la date d'édition définitive !", TAffichage::AvertissementOK},
    {"Passage d'écriture supérieure à N+1 interdite !", TAffichage::AvertissementOK},
    {"Passage d'écriture en N+1 ! Etes-vous sûr ?", TAffichage::Question},
    {"Date incorrecte !", TAffichage::AvertissementOK},
    {"L'écriture ne comporte aucune ligne !", TAffichage::AvertissementOK},
    {"", TAffichage::Rien},  // eeEcritureInexistante: its callers say why
    {"Saisie d'un collectif interdite !", TAffichage::AvertissementOK},
    {"Compte non créé !", TAffichage::AvertissementOK},
    {"Ecriture bloquée !", TAffichage::AvertissementOK},
    {"Journal bloqué !", TAffichage::AvertissementOK},
    {"", TAffichage::Rien},  // eeEcritureVerrouillee
    {"Ecriture validée !", TAffichage::AvertissementOK},
    {"Compte supervisé mais collaborateur non superviseur!", TAffichage::AvertissementOK},
    {"", TAffichage::Rien},  // eeCptInterdit
    {"", TAffichage::Rien},  // eePeriodeBloque
}};

// A value outside the enumeration (a corrupt byte from a caller) shows nothing rather than reading past
// the table.
const TMessageErreur& MessageDe(TErreurEcriture Code) {
  // Static, because the function returns a reference that must outlive the call.
  static constexpr TMessageErreur Aucun = {"", TAffichage::Rien};
  // A negative value becomes a very large size_t, so this single upper bound covers both ends.
  const auto i = static_cast<size_t>(Code);
  return i < Messages.size() ? Messages[i] : Aucun;
}

// The code is changed in place, so a caller that tests it again after the box goes on with the
// entry when the answer was Yes.
void Poser(TErreurEcriture& Code, const TMessageErreur& M, const void* FormAppel) {
  if (KelMessageDlg::Afficher(M.Texte, mtWarning, mbYesNo, 0, mrYes, FormAppel) == mrYes) Code = eeOk;
}

}  // namespace

std::string MessageErreurEcriture(TErreurEcriture ErreurEcriture) { return MessageDe(ErreurEcriture).Texte; }

bool EstQuestionErreurEcriture(TErreurEcriture ErreurEcriture) {
  return MessageDe(ErreurEcriture).Affichage == TAffichage::Question;
}

void AfficherErreurEcriture(TErreurEcriture& ErreurEcriture, const void* FormAppel) {
  // The row is looked up before anything is shown, since Poser may overwrite the code it was found
  // from.
  const TMessageErreur& M = MessageDe(ErreurEcriture);
  switch (M.Affichage) {
    case TAffichage::Rien: break;
    case TAffichage::ErreurOK: KelMessageDlg::Afficher(M.Texte, mtError, mbOKSeul, 0, mrOk, FormAppel); break;
    case TAffichage::AvertissementOK:
      KelMessageDlg::Afficher(M.Texte, mtWarning, mbOKSeul, 0, mrOk, FormAppel);
      break;
    case TAffichage::Question: Poser(ErreurEcriture, M, FormAppel); break;
  }
}

void ObtenirMessageErreurEcriture(TErreurEcriture& ErreurEcriture, const void* FormAppel, std::string& Message) {
  // Emptied first, so that a string reused from one check to the next does not carry an earlier
  // refusal.
  Message.clear();
  const TMessageErreur& M = MessageDe(ErreurEcriture);
  // Message stays empty for a question, even one answered No, and for eeDebDifCre: a caller learns
  // of the refusal from the code, not from the text.
  if (M.Affichage == TAffichage::Question)
    Poser(ErreurEcriture, M, FormAppel);
  else if (ErreurEcriture == eeDebDifCre)
    KelMessageDlg::Afficher(M.Texte, mtWarning, mbOKSeul, 0, mrOk, FormAppel);
  else
    Message = M.Texte;
}

}  // namespace kel
