#pragma once

#include <QSGClipNode>
#include <QSGGeometry>

#include <memory>

class QSGSimpleTextureNode;
class QSGTexture;

// The waterfall's scene-graph subtree: a rectangular clip over the item with
// the current and the previous image as two textured rectangles. The node owns
// its textures; it lives and dies in the render thread, where a replaced
// texture can be released at once because the renderer is in its sync phase.
class SpectogramNode : public QSGClipNode {
public:
    SpectogramNode();
    ~SpectogramNode() override;
    SpectogramNode(const SpectogramNode&) = delete;
    SpectogramNode& operator=(const SpectogramNode&) = delete;

    void setClipArea(const QRectF& area);
    void setCurrent(QSGTexture* texture, const QRectF& rect);
    void setPrevious(QSGTexture* texture);
    void placePrevious(const QRectF& rect);

private:
    QSGGeometry m_clipGeometry;
    QSGSimpleTextureNode* m_current;
    QSGSimpleTextureNode* m_previous;
    std::unique_ptr<QSGTexture> m_currentTexture;
    std::unique_ptr<QSGTexture> m_previousTexture;
};
