/*
 * Builds a modal window of fixed size with a read-only text and one button that closes it. The
 * constructor makes and places everything; showing the window centres it.
 */
#include "app/forms/frm_ipucu.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/forms/form_units.h"

using forms::PlaceTwips;
using forms::Px;

namespace {

// The text holds Turkish letters as UTF-8, so it has to be turned into a QString with fromUtf8.
// The line breaks in it separate the tips; longer lines wrap in the box.
const char* const kTips =
    "İpuçları : \n"
    "1. Önce \"Sınav No Değiştir\" ile sınavı seçin ya da \"Yeni Sınav\" ile yeni bir sınav açın.\n"
    "2. \"Sabit bilgiler\" ile derslerin adlarını, soru sayılarını ve katsayılarını girin.\n"
    "3. \"Cevap Anahtarları\" ile her kitapçığın cevap anahtarını girin.\n"
    "4. Optik okuyucunun yazdığı dosyayı \"Kontrol\" ile açıp okunan kağıtları düzeltin.\n"
    "5. \"Değerlendirme\" ile sınavı değerlendirin, sonra \"Karne ve Listeler\" ile listeleri alın.\n"
    "6. Cevap anahtarı kutularında Esc tuşu programı kapatır; kaydedilmemiş bilgiler kaybolur.\n"
    "7. Veritabanlarını zaman zaman \"Dosya Düzenleme\" ile sıkıştırın; önceki dosyalar yedek olarak kalır.";

}  // namespace

frmIpucu::frmIpucu(QWidget* owner) : QDialog(owner) {
  setObjectName("frmIpucu");
  forms::SetFormFont(this);
  setWindowTitle(QStringLiteral("İpucu"));
  setModal(true);
  // Twips become pixels at 15 to 1: 9825 by 7125 gives 655 by 475. The text ends at 6120 and the
  // button starts at 6360, so a change of one size needs the others checked.
  setFixedSize(Px(9825), Px(7125));
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  Text1->setReadOnly(true);
  Text1->setPlainText(QString::fromUtf8(kTips));
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(9.75);
  font.setBold(true);
  Text1->setFont(font);
  PlaceTwips(Text1, 120, 120, 9585, 6000);
  Command1 = new QPushButton(QStringLiteral("&Tamam"), this);
  Command1->setObjectName("Command1");
  PlaceTwips(Command1, 4080, 6360, 1455, 495);
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &frmIpucu::Command1_Click);
}

void frmIpucu::Command1_Click() { accept(); }

// Centring follows the base handler, which may place the dialog itself.
void frmIpucu::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  forms::CentreOnScreen(this);
}
